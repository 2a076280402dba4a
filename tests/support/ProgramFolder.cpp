#include "ProgramFolder.h"

#include "db/Database.h"

#include <QSqlError>
#include <QSqlQuery>

ProgramFolderTest::ProgramFolderTest()
    : ctx{m_dir.path(), clock, dialogs, layout, delay, forms, serialPorts} {
    forms.setContext(ctx);
}

ProgramFolderTest::~ProgramFolderTest() { db::closeAll(m_dir.path()); }

QSqlDatabase ProgramFolderTest::database(const QString& fileName) {
    QString error;
    QSqlDatabase d = db::open(dir(), fileName, &error);
    EXPECT_TRUE(d.isOpen()) << error.toStdString();
    return d;
}

QStringList ProgramFolderTest::column(const QString& fileName, const QString& sql,
                                      const QVariantList& values) {
    QSqlQuery q(database(fileName));
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void ProgramFolderTest::exec(const QString& fileName, const QString& sql,
                             const QVariantList& values) {
    QSqlQuery q(database(fileName));
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}
