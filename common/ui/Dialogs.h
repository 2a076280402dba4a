#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QMessageBox;
class QWidget;

// Widens a message box so that its title shows in full.
void fitTitle(QMessageBox& box);

// Message, input and file dialogs behind an interface: the programs show real dialogs,
// tests script the answers and read back what was asked.
class Dialogs {
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;
    // Shows a message box and returns the answer. Asked while a store waits for a file, a plain
    // OK message is shown once the wait is over (a box takes no keys inside the wait); a question
    // gets its safe answer (No, Cancel) at once and is shown after the wait as a plain message
    // ending with answeredInWait(): nothing should ask one there. The failure of a store whose
    // wait the operator gave up (db::waitCancelledText()) is not shown: they chose it.
    Answer message(QWidget* parent, const QString& text, const QString& title,
                   Buttons buttons = Buttons::Ok);
    // What a question asked during a wait says after it: which answer it got.
    static QString answeredInWait(bool yesNo);
    // Cancel gives "".
    virtual QString input(QWidget* parent, const QString& prompt, const QString& title,
                          const QString& defaultText = {}) = 0;
    // Cancel gives "".
    virtual QString openFile(QWidget* parent, const QString& title, const QString& dir,
                             const QString& filter = {}) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                             const QString& filter = {}) = 0;

protected:
    // The message box itself, when message() shows one.
    virtual Answer showMessage(QWidget* parent, const QString& text, const QString& title,
                               Buttons buttons) = 0;
};

class QtDialogs final : public Dialogs {
public:
    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText) override;
    QString openFile(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter) override;

protected:
    Answer showMessage(QWidget* parent, const QString& text, const QString& title,
                       Buttons buttons) override;
};

// Records every dialog shown and answers from a script. With nothing scripted a message
// gets its first button (OK or Yes) and an input or file dialog gets "".
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile };
    struct Call {
        Kind kind;
        QString text;   // message text, input prompt or file dialog title
        QString title;  // message or input title; file dialogs: the start folder
        Buttons buttons = Buttons::Ok;
    };

    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText) override;
    QString openFile(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter) override;

    void answerNext(Answer answer) { m_answers.push_back(answer); }
    void textNext(const QString& text) { m_texts.push_back(text); }
    // Each message also shows a real modal box that closes at once, so that the windows lose
    // and regain the focus as they do around the operator's box.
    void showBoxes(bool on) { m_showBoxes = on; }

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> messages() const;
    void clear() { m_calls.clear(); }

protected:
    Answer showMessage(QWidget* parent, const QString& text, const QString& title,
                       Buttons buttons) override;

private:
    QString nextText();

    std::vector<Call> m_calls;
    std::deque<Answer> m_answers;
    std::deque<QString> m_texts;
    bool m_showBoxes = false;
};
