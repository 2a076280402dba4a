#include "morse/CwKeyer.h"

#include <QCoreApplication>

#include "morse/MorseTable.h"
#include "serial/SerialLine.h"
#include "ui/AppContext.h"
#include "ui/Delay.h"
#include "ui/Dialogs.h"

CwKeyer::CwKeyer(AppContext& ctx, QWidget* dialogParent, Style style)
    : m_ctx(ctx), m_parent(dialogParent), m_style(style) {}

// A line still open goes with the keyer, and a closing line drops what may be up.
CwKeyer::~CwKeyer() {
    *m_alive = false;
}

CwKeyer::Result CwKeyer::send(const QString& port, const QString& text, double dotLength) {
    m_queue.push_back({port, text, dotLength});
    if (m_sending)
        return Result::Queued;
    m_sending = true;
    const std::shared_ptr<bool> alive = m_alive;

    while (!m_queue.empty()) {
        const Message message = m_queue.front();
        m_queue.pop_front();
        // A message for another port (the operator chose one during the last message's end).
        if (m_line && m_line->portName() != message.port) {
            if (const SerialStatus status = endLine(); status.failed)
                return fail(status);
        }
        if (!m_line) {
            SerialOpening opening = m_ctx.serialPorts.open(message.port);
            if (!opening.line)
                return fail(opening.status);
            m_line = std::move(opening.line);
        }
        SerialStatus status = m_line->setRts(true);
        if (status.failed)
            return fail(status);

        // The final gap of the string is not keyed: the closing silence follows instead.
        const QString elements = morse::elements(message.text);
        for (qsizetype i = 0; i + 1 < elements.size(); ++i) {
            const int n = elements.at(i).digitValue();
            if (n <= 0) {
                wait(2, message.dotLength);
                continue;
            }
            if ((status = m_line->setDtr(true)).failed)
                return fail(status);
            wait(n, message.dotLength);
            if ((status = m_line->setDtr(false)).failed)
                return fail(status);
            wait(1, message.dotLength);
        }

        wait(m_style.endDots, m_speedBar ? m_speedBar() : message.dotLength);
        if (m_style.rtsOffBeforeInput && (status = m_line->setRts(false)).failed)
            return fail(status);
        // Keys and clicks that waited run now; a send they start joins the queue.
        for (int pass = 0; pass < m_style.inputPasses; ++pass) {
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
            if (!*alive)
                return Result::Sent;  // the window closed: its keyer and the line are gone
        }
        if ((m_queue.empty() || m_queue.front().port != message.port) &&
            (status = endLine()).failed)
            return fail(status);
    }
    m_sending = false;
    return Result::Sent;
}

void CwKeyer::wait(double dots, double dotLength) {
    m_ctx.delay.wait(morse::waitTime(dots * dotLength));
}

SerialStatus CwKeyer::endLine() {
    SerialStatus status;
    if (!m_style.rtsOffBeforeInput)
        status = m_line->setRts(false);
    m_line->close();
    m_line.reset();
    return status;
}

CwKeyer::Result CwKeyer::fail(const SerialStatus& status) {
    // A failed line has already dropped DTR and RTS and closed itself.
    if (m_line) {
        m_line->close();
        m_line.reset();
    }
    m_queue.clear();
    m_sending = false;
    if (m_style.speedBarAfterError && m_speedBar)
        m_speedBar();
    const QString text = m_style.engineErrorText
                             ? QStringLiteral("%1 %2").arg(status.code).arg(status.text)
                             : QStringLiteral("Порт занят");
    m_ctx.dialogs.message(m_parent, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
    return Result::Failed;
}
