/*
 * Builds the station log window's upper part as four stacked rows and turns mouse events on some
 * of its widgets into signals. Each build function creates one row's widgets, stores them in the
 * EntryControls members and returns the row. The constructor runs all four before installing its
 * event filters, because the filter targets are those members. showBand paints the band buttons.
 * Timer1_Timer keeps the date and time boxes in step with the clock. Label10's text, UTC or local,
 * is the clock's mode, and clicking it switches the mode.
 */
#include "EntryPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "BandsModes.h"
#include "EntryTexts.h"
#include "text/DateText.h"
#include "ui/Clock.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

using widgets::makeBox;
using widgets::makeButton;
using widgets::makeLabel;

// Band button colours: &H000000FF and &H00E0E0E0 as RGB.
const QColor kBandUnselected(255, 0, 0);
const QColor kBandSelected(0xE0, 0xE0, 0xE0);

// Label10 shows one of these two texts, and Timer1_Timer compares against kUtc to pick the clock.
const QString kUtc = QStringLiteral("UTC");
const QString kLocal = QStringLiteral("Местное");

// QLineEdit::setText moves the cursor and clears the selection even when the text is the same.
// Skipping equal text keeps each clock tick from disturbing typing in the box.
void setIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

}  // namespace

EntryPanel::EntryPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(buildLabelsLine());
    layout->addWidget(buildEntryLine());
    layout->addWidget(buildBands());
    layout->addWidget(buildInfoLine());

    // Double clicks of the QTH and name boxes, clicks on `Label10` and the band buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{txtqth, txtname, Label10})
        w->installEventFilter(this);
    for (QLineEdit* band : CMBBAND1)
        band->installEventFilter(this);
}

QWidget* EntryPanel::buildLabelsLine() {
    auto* row = new QWidget(this);
    auto* top = new QHBoxLayout(row);
    top->setContentsMargins(0, 0, 0, 0);
    lblwwod = makeLabel(row, QStringLiteral("F4 - Ввод QSO "), QStringLiteral("lblwwod"));
    lblqth = makeLabel(row, QStringLiteral("F5 - Ввод QTH"), QStringLiteral("lblqth"));
    lblname = makeLabel(row, QStringLiteral("F6 - Ввод Name"), QStringLiteral("lblname"));
    // Takes a copy of the label's font and makes it bold, so only lblwwod changes.
    QFont strong = lblwwod->font();
    strong.setBold(true);
    lblwwod->setFont(strong);
    txtlog = makeBox(row, QStringLiteral("txtlog"), 300);
    txtlog->setText(QStringLiteral("Идет парралельная запись в dblog.mdb"));
    // The box is only a notice: it cannot be edited or focused.
    txtlog->setReadOnly(true);
    txtlog->setFocusPolicy(Qt::NoFocus);
    txtlog->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    txtNcall = makeBox(row, QStringLiteral("txtNcall"), 120);
    txtNcall->setToolTip(QStringLiteral("Введите свой позывной (не менее 5 знаков)"));
    top->addWidget(lblwwod);
    top->addSpacing(24);
    top->addWidget(lblqth);
    top->addSpacing(12);
    top->addWidget(lblname);
    top->addStretch(1);
    top->addWidget(txtlog);
    top->addSpacing(12);
    top->addWidget(txtNcall);
    // Labels and the parallel log's notice keep their place while hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{lblqth, lblname, txtlog}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    // The notice starts hidden. Because it keeps its size, showing it later does not shift the
    // line.
    txtlog->hide();
    return row;
}

QWidget* EntryPanel::buildEntryLine() {
    auto* line = new QWidget(this);
    auto* grid = new QGridLayout(line);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    txtcall = makeBox(line, QStringLiteral("txtcall"), 130);
    txtrstr = makeBox(line, QStringLiteral("txtrstr"), 45);
    txtrsts = makeBox(line, QStringLiteral("txtrsts"), 45);
    txtqth = makeBox(line, QStringLiteral("txtqth"), 150);
    txtname = makeBox(line, QStringLiteral("txtname"), 110);
    txtqslvia = makeBox(line, QStringLiteral("txtqslvia"), 110);
    txtdate = makeBox(line, QStringLiteral("txtdate"), 80);
    txttime = makeBox(line, QStringLiteral("txttime"), 75);
    QFont callFont = txtcall->font();
    callFont.setBold(true);
    callFont.setPointSizeF(callFont.pointSizeF() * 1.2);
    txtcall->setFont(callFont);

    Label10 = makeLabel(line, kUtc, QStringLiteral("Label10"));
    Label10->setCursor(Qt::PointingHandCursor);
    CMBMOD = makeButton(line, QStringLiteral("SSB"), QStringLiteral("CMBMOD"));
    CMBMOD->setFixedWidth(70);
    cmbadd = makeButton(line, QStringLiteral("Ввод"), QStringLiteral("cmbadd"));
    cmbadd->setFixedWidth(80);

    // Each caption goes in row 0 above its box in row 1. The time box has no caption because
    // Label10 takes its header cell.
    const std::pair<QString, QWidget*> columns[] = {
        {QStringLiteral("Позывной"), txtcall}, {QStringLiteral("Прин"), txtrstr},
        {QStringLiteral("Перед"), txtrsts},    {QStringLiteral("QTH"), txtqth},
        {QStringLiteral("Имя"), txtname},      {QStringLiteral("QSL via"), txtqslvia},
        {QStringLiteral("Date"), txtdate},     {QString(), txttime},
    };
    // After the loop, column is 8. Label10 goes in column 7 above the time box, CMBMOD in column 8
    // and cmbadd in column 9. The stretch in column 10 keeps everything packed to the left.
    int column = 0;
    for (const auto& [caption, box] : columns) {
        if (!caption.isEmpty())
            grid->addWidget(makeLabel(line, caption), 0, column);
        grid->addWidget(box, 1, column);
        ++column;
    }
    grid->addWidget(Label10, 0, column - 1);
    grid->addWidget(CMBMOD, 1, column++);
    grid->addWidget(cmbadd, 1, column++);
    grid->setColumnStretch(column, 1);
    // The store button is where Enter moves the focus after the QSL route box.
    keyfilter::enterClicks(cmbadd);
    return line;
}

QWidget* EntryPanel::buildBands() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // Button i sits at position i of CMBBAND1. showBand and eventFilter both rely on this to match
    // an index to its button.
    for (int i = 0; i < stationlog::kBandCount; ++i) {
        // A band button is a box in which nothing can be typed.
        QLineEdit* button = makeBox(row, QStringLiteral("CMBBAND1_%1").arg(i), 50);
        button->setText(stationlog::bandCaption(i));
        button->setReadOnly(true);
        button->setAlignment(Qt::AlignCenter);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoFillBackground(true);
        CMBBAND1.push_back(button);
        layout->addWidget(button);
    }
    Label1 = makeLabel(row, QString(), QStringLiteral("Label1"));
    QFont bandFont = Label1->font();
    bandFont.setBold(true);
    Label1->setFont(bandFont);
    layout->addSpacing(12);
    layout->addWidget(Label1);
    layout->addStretch(1);
    return row;
}

QWidget* EntryPanel::buildInfoLine() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    txtstran = makeBox(row, QStringLiteral("txtstran"), 170);
    txtQSO = makeBox(row, QStringLiteral("txtQSO"), 50);
    TXTQSL = makeBox(row, QStringLiteral("TXTQSL"), 50);
    txtdist = makeBox(row, QStringLiteral("txtdist"), 60);
    txtaz = makeBox(row, QStringLiteral("txtaz"), 50);
    const std::pair<QString, QLineEdit*> boxes[] = {
        {QStringLiteral("Страна"), txtstran}, {QStringLiteral("QSO"), txtQSO},
        {QStringLiteral("QSL"), TXTQSL},      {QStringLiteral("Дист."), txtdist},
        {QStringLiteral("Азимут"), txtaz},
    };
    for (const auto& [caption, box] : boxes) {
        layout->addWidget(makeLabel(row, caption));
        layout->addWidget(box);
        layout->addSpacing(10);
    }
    layout->addStretch(1);
    return row;
}

void EntryPanel::showBand(int index, const QString& band) {
    // Each button gets its own palette copy. Only the button at `index` gets the selected colour,
    // so an index outside the list leaves every button unselected.
    for (int i = 0; i < CMBBAND1.size(); ++i) {
        QPalette p = CMBBAND1[i]->palette();
        p.setColor(QPalette::Base, i == index ? kBandSelected : kBandUnselected);
        CMBBAND1[i]->setPalette(p);
    }
    // For example, band "14" shows as "14 MHz".
    Label1->setText(band + QStringLiteral(" MHz"));
}

void EntryPanel::Timer1_Timer(Clock& clock, bool automatic) {
    // An empty country box clears the QSO and QSL counts on every tick.
    if (txtstran->text().isEmpty()) {
        txtQSO->clear();
        TXTQSL->clear();
    }
    // Starts from what the boxes hold. Without `automatic`, the typed text is only tidied below.
    QString date = txtdate->text();
    QString time = txttime->text();
    if (automatic) {
        if (Label10->text() == kUtc) {
            const QDateTime now = clock.utcNow();
            time = datetext::formatTime(now.time());
            date = datetext::formatDate(now.date());
        } else {
            // Local time as a Russian system writes it; the tidying below gives the log's forms.
            const QDateTime now = clock.localNow();
            time = now.time().toString(QStringLiteral("H:mm:ss"));
            date = now.date().toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    // Both boxes are written only when the tidied text differs from what they show.
    setIfChanged(txtdate, stationlog::clockDate(date));
    setIfChanged(txttime, stationlog::clockTime(time));
}

void EntryPanel::Label10_Click() {
    Label10->setText(Label10->text() == kUtc ? kLocal : kUtc);
}

bool EntryPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only the QTH and name boxes among the watched widgets emit on a double click.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == txtqth)
            emit qthDoubleClicked();
        else if (watched == txtname)
            emit nameDoubleClicked();
    }
    // A left-button release counts as a click. On Label10 it switches the clock, and on a band
    // button it emits that button's index.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label10) {
            Label10_Click();
        } else {
            for (int i = 0; i < CMBBAND1.size(); ++i)
                if (watched == CMBBAND1[i])
                    emit bandClicked(i);
        }
    }
    // The base class's answer is returned, so the filter consumes no event and the widgets still
    // handle every event themselves.
    return QWidget::eventFilter(watched, event);
}
