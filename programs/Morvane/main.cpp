#include "ProgramShell.h"
#include "frmlog.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    ProgramShell shell;
    shell.openDatabases({"dbiaru.mdb", "dblog.mdb", "dbprint.mdb", "dbname.mdb", "dbcall.mdb", "dbcalbuk.mdb", "dbdiplom.mdb", "dbdxcc1.mdb", "dbrusdx.mdb", "dbcontest.mdb", "dbhelp.mdb"});
    shell.context().forms.show<frmlog>();
    return QApplication::exec();
}
