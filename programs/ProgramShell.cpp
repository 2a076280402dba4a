#include "ProgramShell.h"

#include "db/Database.h"

#include <QCoreApplication>

ProgramShell::ProgramShell()
    : m_serialPorts(QCoreApplication::applicationDirPath()),
      m_ctx{QCoreApplication::applicationDirPath(), m_clock, m_dialogs, m_layout, m_delay, m_forms,
            m_serialPorts, m_reportPrinter} {
    m_forms.setContext(m_ctx);
}

void ProgramShell::openDatabases(const QStringList& fileNames) {
    for (const QString& name : fileNames) {
        QString error;
        if (!db::open(m_ctx.programDir, name, &error).isOpen())
            m_dialogs.message(nullptr, name + QStringLiteral(": ") + error, QStringLiteral("Ошибка"),
                              Dialogs::Buttons::Ok);
    }
}
