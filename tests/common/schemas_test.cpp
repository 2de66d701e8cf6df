// The JSON Schemas beside the readers allow exactly the keys the readers allow, place by place, so
// that an editor checking a file as it is typed agrees with the program that reads it.

#include "forms/labels/label_sheets.h"
#include "printing/layout.h"
#include "ui/window_description.h"

#include <QtTest>

using Keys = QMap<QString, QStringList>;

class SchemasTest : public QObject {
    Q_OBJECT
private slots:
    void schemaAllowsWhatTheReaderAllows_data();
    void schemaAllowsWhatTheReaderAllows();
};

void SchemasTest::schemaAllowsWhatTheReaderAllows_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<Keys>("readerKeys");
    QTest::addColumn<QString>("root"); // the place of the file's own object
    QTest::newRow("layouts") << "printing/layout.schema.json" << kartella::printing::layoutFileKeys()
                             << "layout";
    QTest::newRow("window descriptions")
        << "ui/window-description.schema.json" << kartella::windowDescriptionKeys() << "window";
    QTest::newRow("label sheets") << "forms/labels/label-sheets.schema.json" << kartella::labelSheetKeys()
                                  << "file";
}

void SchemasTest::schemaAllowsWhatTheReaderAllows() {
    QFETCH(QString, schema);
    QFETCH(Keys, readerKeys);
    QFETCH(QString, root);
    QFile file(QStringLiteral(KARTELLA_SOURCE_DIR "/") + schema);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(file.readAll(), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(document.value("$ref").toString(), "#/$defs/" + root);

    // Every place the schema describes as an object with keys is a place of the reader, and the
    // reverse; at each, the same keys.
    const QJsonObject defs = document.value("$defs").toObject();
    QStringList places;
    for (auto it = defs.begin(); it != defs.end(); ++it) {
        const QJsonObject def = it.value().toObject();
        if (!def.contains("properties"))
            continue;
        places << it.key();
        QVERIFY2(def.value("additionalProperties") == QJsonValue(false), qPrintable(it.key()));
        QStringList schemaKeys = def.value("properties").toObject().keys();
        QStringList keys = readerKeys.value(it.key());
        schemaKeys.sort();
        keys.sort();
        QVERIFY2(schemaKeys == keys, qPrintable(QStringLiteral("%1: schema %2, reader %3")
                                                    .arg(it.key(), schemaKeys.join(' '), keys.join(' '))));
        for (const QJsonValue& required : def.value("required").toArray())
            QVERIFY2(keys.contains(required.toString()), qPrintable(it.key() + ": " + required.toString()));
        // An element or control kind's description is chosen by its "kind", which is its own name.
        const QJsonObject kind = def.value("properties").toObject().value("kind").toObject();
        if (kind.contains("const"))
            QCOMPARE(kind.value("const").toString(), it.key());
    }
    places.sort();
    QStringList readerPlaces = readerKeys.keys();
    readerPlaces.sort();
    QCOMPARE(places, readerPlaces);
}

QTEST_MAIN(SchemasTest)
#include "schemas_test.moc"
