#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QSaveFile;

// Text files in the old Windows and DOS code pages with CR LF line ends.
namespace textfile {

enum class Codepage { Cp1251, Cp866 };

// Characters the code page cannot hold become "?" before writing.
QByteArray encode(const QString& text, Codepage cp);
QString decode(const QByteArray& bytes, Codepage cp);

// Writes each line followed by CR LF. Returns false and fills `error` when the file
// cannot be written; the file then keeps what it held before. Without `append` the lines
// replace the file only once they are all written (a temporary file beside it is renamed).
bool writeLines(const QString& path, const QStringList& lines, Codepage cp, bool append,
                QString* error = nullptr);

// Puts a file written through QSaveFile in place of its target when everything written reached
// it; otherwise discards it, leaves the target as it was and gives the reason. (Qt 6.4's commit()
// alone also puts in place a file whose last buffered write failed, cut short: a full disk.)
bool commitWhole(QSaveFile& file, QString* reason);

// Reads a whole file; CR LF, LF and CR all end a line. Nothing read on error (`error` filled).
std::optional<QStringList> readLines(const QString& path, Codepage cp, QString* error = nullptr);

// A stored value as one line of a text file may hold it: control characters (NUL, Tab, CR, LF,
// DEL, ...) and the line and paragraph separators are left out, so that no value splits its
// line or moves the columns after it. Every writer of a report or export file takes its values
// through here.
QString lineSafe(const QString& value);

// A callsign made safe to use as a file name: "/" and "\" become "_".
QString fileNameFromCall(const QString& call);

// One name for one file, whichever way its path is written (relative, with "..", through a link).
QString fileKey(const QString& path);

}  // namespace textfile
