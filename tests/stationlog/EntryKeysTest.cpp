#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmlog.h"

namespace {

class EntryKeysTest : public ProgramFolderTest {
protected:
    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        return w;
    }
};

// What each entry box keeps of the keys typed into it.
TEST_F(EntryKeysTest, BoxesKeepOnlyTheirCharacters) {
    frmlog* w = open();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {w->entry().txtcall, "ua3abc/p", "UA3ABC/P"},
        {w->entry().txtcall, "dl-1 abc", "DL1ABC"},  // hyphen and blank are no call characters
        {w->entry().txtcall, "abcdefghijklmnop",
         "ABCDEFGHIJKLMN"},  // the 15th character is dropped
        {w->entry().txtcall, "abcdefghijklmnop\b\bxy", "ABCDEFGHIJKLXY"},
        {w->entry().txtqslvia, "via dl0xyz-abcdefghij", "VIADL0XYZABCDE"},
        {w->entry().txtrstr, "5a9-", "59"},
        {w->entry().txtrsts, "5 7 9", "579"},
        {w->entry().txtNcall, "qx4vl", "QX4VL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        retype(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.kept);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace
