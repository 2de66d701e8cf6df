#include "tests/support/test_support.h"

#include "data/server.h"
#include "data/table.h"

#include <QFile>
#include <QRandomGenerator>

namespace kartella::testing {

QString testServer() {
    return qEnvironmentVariable("KARTELLA_TEST_SERVER");
}

ProgramDirectory::ProgramDirectory() {
    const QString server = testServer();
    if (server.isEmpty()) {
        for (const data::TableDef* table : data::allTables())
            data::createTableFile(m_dir.filePath(table->name + ".db"), *table, table->password);
        return;
    }
    const QString schema = QStringLiteral("t%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    {
        data::Server admin(server);
        admin.connect();
        admin.exec("CREATE SCHEMA " + schema.toUtf8(), QStringLiteral("teszt"));
    }
    m_serverSetting = server + QStringLiteral(" options='-csearch_path=%1'").arg(schema);
    data::Server tables(m_serverSetting);
    for (const data::TableDef* table : data::allTables())
        data::createServerTable(tables, *table, table->password);
    QFile setting(m_dir.filePath(data::serverSettingFile));
    if (!setting.open(QIODevice::WriteOnly) || setting.write(m_serverSetting.toUtf8() + '\n') < 0)
        qFatal("cannot write the server setting");
}

} // namespace kartella::testing
