#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>

#include "db/FileWait.h"
#include "ui/FileIcons.h"

void fitTitle(QMessageBox& box) {
    // Room for the title text and the title bar's icon and buttons.
    constexpr int kTitleBar = 160;
    const int wanted = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBar;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

QString Dialogs::answeredInWait(bool yesNo) {
    return QStringLiteral("\n\nВопрос задан во время ожидания файла: ответ «%1».")
        .arg(yesNo ? QStringLiteral("Нет") : QStringLiteral("Отмена"));
}

Dialogs::Answer Dialogs::message(QWidget* parent, const QString& text, const QString& title,
                                 Buttons buttons) {
    if (buttons == Buttons::Ok && text.contains(db::waitCancelledText()))
        return Answer::Ok;
    if (!db::fileWaitUnderWay())
        return showMessage(parent, text, title, buttons);
    if (buttons == Buttons::Ok) {
        // A window closed meanwhile leaves the message on its own.
        db::afterFileWait([this, parent = QPointer<QWidget>(parent), text, title] {
            showMessage(parent, text, title, Buttons::Ok);
        });
        return Answer::Ok;
    }
    // Nothing should ask here; the safe answer keeps things as they are, and the operator learns
    // of it once the wait is over.
    const bool yesNo = buttons == Buttons::YesNo;
    message(parent, text + answeredInWait(yesNo), title);
    return yesNo ? Answer::No : Answer::Cancel;
}

Dialogs::Answer QtDialogs::showMessage(QWidget* parent, const QString& text, const QString& title,
                                       Buttons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    fitTitle(box);
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

QString QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                         const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

namespace {

// Qt's own dialog with icons by name: a platform's dialog runs in this process too and opens
// the files it lists to learn their type, the -wal and -shm of the open databases among them.
QString fileDialog(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                   QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, dir, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(FileIconsByName::instance());
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace

QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& dir,
                            const QString& filter) {
    return fileDialog(parent, title, dir, filter, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& dir,
                            const QString& filter) {
    return fileDialog(parent, title, dir, filter, QFileDialog::AcceptSave);
}

Dialogs::Answer ScriptedDialogs::showMessage(QWidget* parent, const QString& text,
                                             const QString& title, Buttons buttons) {
    m_calls.push_back({Kind::Message, text, title, buttons});
    if (m_showBoxes) {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        QTimer::singleShot(0, &box, &QMessageBox::accept);
        box.exec();
    }
    if (!m_answers.empty()) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

QString ScriptedDialogs::input(QWidget*, const QString& prompt, const QString& title,
                               const QString&) {
    m_calls.push_back({Kind::Input, prompt, title, Buttons::OkCancel});
    return nextText();
}

QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString& dir,
                                  const QString&) {
    m_calls.push_back({Kind::OpenFile, title, dir, Buttons::OkCancel});
    return nextText();
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& title, const QString& dir,
                                  const QString&) {
    m_calls.push_back({Kind::SaveFile, title, dir, Buttons::OkCancel});
    return nextText();
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::messages() const {
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.kind == Kind::Message)
            out.push_back(c);
    return out;
}

QString ScriptedDialogs::nextText() {
    if (m_texts.empty())
        return {};
    QString t = m_texts.front();
    m_texts.pop_front();
    return t;
}
