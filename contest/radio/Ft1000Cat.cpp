#include "Ft1000Cat.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Ft1000Blocks.h"
#include "ui/Dialogs.h"

namespace {

const QString kErrorTitle = QStringLiteral("Ошибка !!!");

}  // namespace

Ft1000Cat::Ft1000Cat(SerialPorts& ports, Dialogs& dialogs, QWidget* dialogParent,
                     std::function<bool()> isOn)
    : m_ports(ports), m_dialogs(dialogs), m_parent(dialogParent), m_isOn(std::move(isOn)) {}

void Ft1000Cat::Option3_Click(int index) {
    m_port = std::clamp(index, 0, 3) + 1;
}

void Ft1000Cat::FT1000CAT() {
    transfer();
}

bool Ft1000Cat::transfer() {
    if (!m_isOn())
        return true;
    if (m_reading) {
        m_afterRead.push_back(pendingBlock);
        return true;
    }
    return write(pendingBlock);
}

bool Ft1000Cat::write(const QByteArray& block) {
    std::unique_ptr<SerialLine> line = openLine();
    if (!line)
        return false;
    if (const SerialStatus status = line->write(block); status.failed) {
        showError(status);
        return false;
    }
    line->close();
    return true;
}

std::unique_ptr<SerialLine> Ft1000Cat::openLine() {
    SerialOpening opening = m_ports.open(portName(), lineSettings());
    if (!opening.line)
        showError(opening.status);
    return std::move(opening.line);
}

void Ft1000Cat::showError(const SerialStatus& status) {
    // The line has dropped its control lines and closed before this is shown.
    m_dialogs.message(m_parent, QStringLiteral("%1 %2").arg(status.code).arg(status.text),
                      kErrorTitle, Dialogs::Buttons::Ok);
}

void Ft1000Cat::FT1000CATin() {
    if (!m_isOn() || m_reading)
        return;  // a read already under way sets the frequency
    readFrequency.clear();
    pendingBlock = ft1000::statusRequest();
    std::unique_ptr<SerialLine> line = openLine();
    if (!line)
        return;
    m_reading = true;
    SerialStatus status = line->write(pendingBlock);

    QByteArray reply;
    if (status.ok()) {
        using std::chrono::milliseconds;
        QElapsedTimer elapsed;
        elapsed.start();
        // A port that answers every read at once without data (nothing to wait on) still ends
        // after as many quiet reads as the window holds.
        const int quietLimit = int(kReplyWindow / kReplySilence);
        int quietReads = 0;
        while (reply.size() < ft1000::kStatusReplySize && quietReads < quietLimit) {
            // Keys and clicks wait until the read is over: they could ask for the port.
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const milliseconds left = kReplyWindow - milliseconds(elapsed.elapsed());
            if (left <= milliseconds(0))
                break;
            QByteArray chunk;
            status = line->read(chunk, 1024 - reply.size(), std::min(left, kReplySilence));
            if (status.failed)
                break;
            if (chunk.isEmpty()) {
                if (!reply.isEmpty())
                    break;  // the reply is over
                ++quietReads;
                continue;
            }
            reply += chunk;
        }
    }
    m_reading = false;
    if (status.failed) {
        showError(status);
    } else {
        line->close();
        if (const std::optional<QString> frequency = ft1000::replyFrequency(reply))
            readFrequency = *frequency;
        else
            m_dialogs.message(m_parent, QStringLiteral("FT 1000 MP не отвечает."),
                              QStringLiteral("Ошибка"), Dialogs::Buttons::Ok);
    }
    // Blocks asked for while the port was busy go now, in order; after a failure of the port
    // the rest are dropped, so that one action gives one message.
    bool portWorks = !status.failed;
    while (!m_afterRead.empty()) {
        const QByteArray block = m_afterRead.front();
        m_afterRead.pop_front();
        if (portWorks && m_isOn())
            portWorks = write(block);
    }
}

void Ft1000Cat::CWSSBm(int bandIndex, const QString& modeCaption) {
    const bool cw = modeCaption == u"CW";
    if (!cw && modeCaption != u"SSB")
        return;
    // One band choice is one action: a port that fails is reported once, and the blocks
    // after it are not tried.
    for (const QByteArray& block : {ft1000::setFrequency(ft1000::defaultFrequency(bandIndex, cw)),
                                    ft1000::mode(bandIndex, cw), ft1000::filter(cw)}) {
        pendingBlock = block;
        if (!transfer())
            return;
    }
}
