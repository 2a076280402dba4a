#include "KorvanNew.h"
#include "ProgramShell.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvan"));
    ProgramShell shell;
    shell.openDatabases({"dbcontest.mdb", "dbdxcc1.mdb", "dbrusdx.mdb", "dbrezultat.mdb", "dbiaru.mdb"});
    shell.context().forms.show<KorvanNew>();
    return QApplication::exec();
}
