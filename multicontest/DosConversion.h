#pragma once

#include <QByteArray>
#include <QString>

class Dialogs;
class QWidget;

namespace quenta {

// Windows text (cp1251) as DOS text (cp866): a line ends at CR LF or at a lone CR, a lone LF
// stays inside its line, and every line is written followed by CR LF. Characters cp866 cannot
// hold become "?".
QByteArray dosText(const QByteArray& windowsText);

// Converts the text file at `path` in place: the converted text goes to a temporary file beside
// it that takes the file's place only when all of it was written, so a failure leaves the file
// as it was and no other file is touched. A database file of this program is refused. The error
// text, or "" when the file was converted.
QString convertToDos(const QString& path);

// "Перевод  Win  *.txt в DOS *.txt ": asks for a text file and converts it; a cancelled dialog
// ends the run, a failure is reported.
void perewod(Dialogs& dialogs, QWidget* parent, const QString& startDir);

}  // namespace quenta
