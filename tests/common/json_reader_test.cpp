// The strict JSON reader: what it refuses and where it says the fault is, and what its typed
// getters return and refuse.

#include "common/json_reader.h"

#include <QtTest>
#include <functional>

using namespace kartella::json;

class JsonReaderTest : public QObject {
    Q_OBJECT
private slots:
    void faultsAreRefusedAtTheirPlace_data();
    void faultsAreRefusedAtTheirPlace();
    void valuesAreReadAsWritten();
    void gettersRefuseAtTheValueNamingTheKey_data();
    void gettersRefuseAtTheValueNamingTheKey();
};

void JsonReaderTest::faultsAreRefusedAtTheirPlace_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason"); // a part of it
    QTest::newRow("empty") << QByteArray("  \n ") << 2 << 2 << "üres";
    QTest::newRow("valid JSON, not an object") << QByteArray("\n [1, 2]") << 2 << 2 << "JSON-objektum";
    QTest::newRow("a string at the top") << QByteArray(R"("x")") << 1 << 1 << "JSON-objektum";
    QTest::newRow("trailing comma") << QByteArray("{\"a\": 1,\n}") << 2 << 1 << "kulcs";
    QTest::newRow("comma missing") << QByteArray("{\n  \"a\": 1\n  \"b\": 2\n}") << 3 << 3 << "\"}\"";
    QTest::newRow("colon missing") << QByteArray(R"({"a" 1})") << 1 << 6 << "\":\"";
    QTest::newRow("key given twice") << QByteArray("{\"a\": 1,\n \"a\": 2}") << 2 << 2
                                     << "\"a\" kulcs kétszer";
    QTest::newRow("comment") << QByteArray("{ // megjegyzés\n}") << 1 << 3 << "kulcs";
    QTest::newRow("bare word") << QByteArray(R"({"a": tru})") << 1 << 7 << "érvénytelen";
    QTest::newRow("leading zero") << QByteArray(R"({"a": 01})") << 1 << 8 << "hibás szám";
    QTest::newRow("point without digits") << QByteArray(R"({"a": 1.})") << 1 << 9 << "tizedespont";
    QTest::newRow("number too large") << QByteArray(R"({"a": 1e999})") << 1 << 12 << "túl nagy";
    QTest::newRow("line break in a string") << QByteArray("{\"a\": \"x\ny\"}") << 1 << 9 << "vezérlőkarakter";
    QTest::newRow("unknown escape") << QByteArray(R"({"a": "\q"})") << 1 << 9 << "\\q";
    QTest::newRow("bad \\u") << QByteArray(R"({"a": "\u12x4"})") << 1 << 12 << "\\u";
    QTest::newRow("unterminated string") << QByteArray(R"({"a": "abc)") << 1 << 11 << "fájlvég";
    QTest::newRow("unterminated object") << QByteArray("{\"a\": [1, 2]") << 1 << 13 << "fájlvég";
    QTest::newRow("text after the object") << QByteArray("{}\n{}") << 2 << 1 << "fölösleges";
    QTest::newRow("not UTF-8") << QByteArray("{\"a\": \"\xff\"}") << 1 << 1 << "UTF-8";
    // Columns count characters, not bytes: "é" is one.
    QTest::newRow("column after accents") << QByteArray("{\"é\": \"ő\", x}") << 1 << 12 << "kulcs";
    QTest::newRow("nesting too deep")
        << "{\"a\": " + QByteArray(100, '[') + QByteArray(100, ']') + "}" << 1 << 70 << "túl mély";
}

void JsonReaderTest::faultsAreRefusedAtTheirPlace() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    try {
        Document document(text, "minta.json");
        QFAIL("accepted");
    } catch (const Error& error) {
        QCOMPARE(error.file(), QStringLiteral("minta.json"));
        QVERIFY2(error.reason().contains(reason), qPrintable(error.reason()));
        QCOMPARE(std::pair(error.line(), error.column()), std::pair(line, column));
        QCOMPARE(error.text(),
                 QStringLiteral("minta.json:%1:%2: %3").arg(line).arg(column).arg(error.reason()));
    }
}

void JsonReaderTest::valuesAreReadAsWritten() {
    const Document document("\xEF\xBB\xBF" // a byte order mark
                            R"({"text": "\"Ő\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00", "number": -1.5e2, "zero": 0,
                                "yes": true, "no": false, "nothing": null, "list": [1, "két", [3]],
                                "object": {"inner": 2.25}, "empty": {}})",
                            "minta.json");
    const Object root = document.root();
    QCOMPARE(root.keys(),
             (QStringList{"text", "number", "zero", "yes", "no", "nothing", "list", "object", "empty"}));
    QCOMPARE(root.text("text"),
             QStringLiteral("\"Ő\"\\/\b\f\n\r\té") + QString::fromUtf8("\xF0\x9F\x98\x80"));
    QCOMPARE(root.number("number"), -150.0);
    QCOMPARE(root.whole("zero", 7, 0, 1), 0);
    QVERIFY(root.flag("yes", false));
    QVERIFY(!root.flag("no", true));
    QVERIFY(root.value("nothing").isNull());
    const Array list = root.array("list");
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(1).toText(), QStringLiteral("két"));
    QCOMPARE(list.at(2).toArray().at(0).toInt(0, 5), 3);
    QCOMPARE(root.object("object").number("inner"), 2.25);
}

void JsonReaderTest::gettersRefuseAtTheValueNamingTheKey_data() {
    QTest::addColumn<std::function<void(const Object&)>>("get");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    using Get = std::function<void(const Object&)>;
    const auto row = [](const char* name, Get get, int line, int column, const char* reason) {
        QTest::newRow(name) << get << line << column << QString::fromUtf8(reason);
    };
    // The document of every row, below: each key on its own line, its value at column 8.
    row(
        "number given as a string", [](const Object& o) { o.number("n"); }, 2, 8, "\"n\" értéke nem szám");
    row(
        "text given as a number", [](const Object& o) { o.text("s"); }, 3, 8, "\"s\" értéke nem szöveg");
    row(
        "flag given as a number", [](const Object& o) { o.flag("b", false); }, 4, 8,
        "\"b\" értéke nem logikai");
    row(
        "whole number with a fraction", [](const Object& o) { o.whole("w", 0, 0, 9); }, 5, 8, "egész szám");
    row(
        "whole number out of range", [](const Object& o) { o.whole("r", 0, 1, 10); }, 6, 8, "1 és 10 között");
    row(
        "object given as an array", [](const Object& o) { o.object("o"); }, 7, 8,
        "\"o\" értéke nem objektum");
    row(
        "array given as an object", [](const Object& o) { o.array("a"); }, 8, 8, "\"a\" értéke nem tömb");
    row(
        "a word not offered",
        [](const Object& o) {
            o.choice<int>("c", 0, {{"left", 1}, {"right", 2}});
        },
        9, 8, "\"c\" értéke hibás: \"diagonal\"");
    row(
        "an empty name", [](const Object& o) { o.name("e"); }, 10, 8, "üres \"e\"");
    row(
        "an array item of the wrong type", [](const Object& o) { o.texts("t"); }, 11, 14,
        "\"t\" értéke nem szöveg");
    row(
        "a key not allowed",
        [](const Object& o) {
            o.allowOnly({"n", "s"});
        },
        4, 3, "ismeretlen kulcs: \"b\"");
    row(
        "a required key missing",
        [](const Object& o) {
            o.require({"n", "x"});
        },
        1, 1, "hiányzik: \"x\"");
    row(
        "a missing key without fallback", [](const Object& o) { o.text("x"); }, 1, 1, "hiányzik: \"x\"");
    // A missing optional object stands at its parent, so that its own refusals have a place.
    row(
        "inside a missing optional object", [](const Object& o) { o.optionalObject("x").require({"y"}); }, 1,
        1, "hiányzik: \"y\"");
}

void JsonReaderTest::gettersRefuseAtTheValueNamingTheKey() {
    QFETCH(std::function<void(const Object&)>, get);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    const Document document(R"({
  "n": "5",
  "s": 5,
  "b": 1,
  "w": 2.5,
  "r": 12,
  "o": [],
  "a": {},
  "c": "diagonal",
  "e": " ",
  "t": ["x", 2]
})",
                            "minta.json");
    try {
        get(document.root());
        QFAIL("accepted");
    } catch (const Error& error) {
        QVERIFY2(error.reason().contains(reason), qPrintable(error.reason()));
        QCOMPARE(std::pair(error.line(), error.column()), std::pair(line, column));
    }
}

QTEST_MAIN(JsonReaderTest)
#include "json_reader_test.moc"
