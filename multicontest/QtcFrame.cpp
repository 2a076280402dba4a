#include "QtcFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/Widgets.h"

namespace {

constexpr int kLines = 10;

}  // namespace

QtcFrame::QtcFrame(QWidget* parent) : QGroupBox(QStringLiteral("QTC"), parent) {
    setObjectName(QStringLiteral("FRQTC"));
    auto header = [this](const QString& caption, const char* name, int x, int width) {
        QLabel* label = widgets::makeLabel(this, caption);
        label->setGeometry(x, 18, width, 16);
        QLineEdit* box = widgets::makeBox(this, QString::fromLatin1(name));
        box->setGeometry(x, 34, width, 22);
        return box;
    };
    txtqtcnr = header(QStringLiteral("Nr"), "txtqtcnr", 8, 70);
    txtqtccall = header(QStringLiteral("Call"), "txtqtccall", 84, 120);
    txtqtctime = header(QStringLiteral("UTC"), "txtqtctime", 210, 70);
    txtqtcband = header(QStringLiteral("MHz"), "txtqtcband", 286, 60);
    for (int i = 0; i < kLines; ++i) {
        QLineEdit* line = widgets::makeBox(this, QStringLiteral("txtqtc_%1").arg(i));
        line->setGeometry(8, 62 + i * 22, 338, 20);
        txtqtc << line;
    }
    cmbqtc1 = widgets::makeButton(this, QStringLiteral("OK( F8 )"), QStringLiteral("cmbqtc1"));
    cmbqtc1->setGeometry(8, 62 + kLines * 22 + 4, 100, 24);
    setFixedSize(354, 62 + kLines * 22 + 34);
}
