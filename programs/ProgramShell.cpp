/*
 * Wires the program's real services into the AppContext its windows share, and opens the databases
 * at start. m_ctx holds references to the service members declared before it, so those members are
 * built first. Files that openAtStart leaves unchecked go to the background check, and open
 * problems are shown in one message box.
 */
#include "ProgramShell.h"

#include <QCoreApplication>

#include "db/Database.h"
#include "ui/QtTranslations.h"

ProgramShell::ProgramShell()
    : m_serialPorts(QCoreApplication::applicationDirPath()),
      m_ctx{QCoreApplication::applicationDirPath(),
            m_clock,
            m_dialogs,
            m_layout,
            m_delay,
            m_forms,
            m_serialPorts,
            m_reportPrinter} {
    // Forms gets the context only once m_ctx exists, since m_ctx itself refers to m_forms.
    m_forms.setContext(m_ctx);
    installQtTranslations();
    m_fileWait.install();
}

void ProgramShell::openDatabases(const QStringList& fileNames) {
    QStringList unchecked;
    const QString problems = db::openAtStart(m_ctx.programDir, fileNames, &unchecked);
    // The background check reports later through the callback declared with m_check; this message
    // covers only the problems found while opening.
    m_check.start(unchecked);
    if (!problems.isEmpty())
        m_dialogs.message(nullptr, problems, QStringLiteral("Ошибка"), Dialogs::Buttons::Ok);
}
