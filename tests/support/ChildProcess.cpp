#include "ChildProcess.h"

#include <QCoreApplication>

std::unique_ptr<QProcess> startChild(const QString& testName,
                                     const QProcessEnvironment& variables) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variables);
    process->setProcessEnvironment(env);
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments({QStringLiteral("--gtest_filter=") + testName});
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start();
    return process;
}

QString childValue(const char* name) {
    return qEnvironmentVariable(name);
}
