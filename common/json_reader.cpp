#include "common/json_reader.h"

#include <QStringDecoder>
#include <cmath>

namespace kartella::json {

enum class Type { Null, Bool, Number, String, Array, Object };

struct Member;

struct Node {
    Type type = Type::Null;
    int line = 1;
    int column = 1;
    bool boolean = false;
    double number = 0.0;
    QString string;
    std::vector<Node> items;     // arrays
    std::vector<Member> members; // objects, in file order
};

struct Member {
    QString key;
    int line;
    int column;
    Node value;
};

Error::Error(const QString& file, int line, int column, const QString& reason)
    : std::runtime_error(
          QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(column).arg(reason).toStdString()),
      m_file(file), m_line(line), m_column(column), m_reason(reason) {}

QString Error::text() const {
    return QString::fromStdString(what());
}

namespace {

// Deeper nesting than any data file needs is refused rather than risking the stack.
constexpr int kMostDepth = 64;

class Parser {
public:
    Parser(const QString& text, const QString& file) : m_text(text), m_file(file) {}

    Node document() {
        if (m_pos < m_text.size() && m_text[m_pos] == QChar(0xFEFF))
            ++m_pos; // a byte order mark
        skipBlanks();
        if (atEnd())
            fail(QStringLiteral("üres fájl"));
        if (peek() != u'{')
            fail(QStringLiteral("a fájl egy JSON-objektum kell legyen"));
        Node root = value(0);
        skipBlanks();
        if (!atEnd())
            fail(QStringLiteral("fölösleges szöveg az objektum után"));
        return root;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return m_text[m_pos]; }

    [[noreturn]] void fail(const QString& reason) const { throw Error(m_file, m_line, column(), reason); }
    int column() const { return int(m_pos - m_lineStart) + 1; }

    void advance() {
        if (m_text[m_pos] == u'\n') {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }

    void skipBlanks() {
        while (!atEnd() && (peek() == u' ' || peek() == u'\t' || peek() == u'\n' || peek() == u'\r'))
            advance();
    }

    void expect(char16_t c) {
        skipBlanks();
        if (atEnd() || peek() != c)
            fail(atEnd() ? QStringLiteral("váratlan fájlvég, \"%1\" hiányzik").arg(QChar(c))
                         : QStringLiteral("\"%1\" kell ide").arg(QChar(c)));
        advance();
    }

    Node value(int depth) {
        skipBlanks();
        if (atEnd())
            fail(QStringLiteral("váratlan fájlvég, érték hiányzik"));
        Node node;
        node.line = m_line;
        node.column = column();
        const QChar c = peek();
        if (c == u'{' || c == u'[') {
            if (depth >= kMostDepth)
                fail(QStringLiteral("túl mély egymásba ágyazás"));
            if (c == u'{')
                object(node, depth + 1);
            else
                array(node, depth + 1);
        } else if (c == u'"') {
            node.type = Type::String;
            node.string = string();
        } else if (c == u'-' || (c >= u'0' && c <= u'9')) {
            node.type = Type::Number;
            node.number = number();
        } else if (word("true")) {
            node.type = Type::Bool;
            node.boolean = true;
        } else if (word("false")) {
            node.type = Type::Bool;
        } else if (!word("null")) {
            fail(QStringLiteral("érvénytelen érték"));
        }
        return node;
    }

    bool word(const char* w) {
        const QLatin1StringView text(w);
        if (QStringView(m_text).mid(m_pos, text.size()) != text)
            return false;
        for (qsizetype i = 0; i < text.size(); ++i)
            advance();
        return true;
    }

    void object(Node& node, int depth) {
        node.type = Type::Object;
        advance(); // {
        skipBlanks();
        if (!atEnd() && peek() == u'}') {
            advance();
            return;
        }
        for (;;) {
            skipBlanks();
            if (atEnd() || peek() != u'"')
                fail(atEnd() ? QStringLiteral("váratlan fájlvég, kulcs hiányzik")
                             : QStringLiteral("kulcs (idézőjeles szöveg) kell ide"));
            Member member{{}, m_line, column(), {}};
            member.key = string();
            for (const Member& earlier : node.members)
                if (earlier.key == member.key)
                    throw Error(m_file, member.line, member.column,
                                QStringLiteral("a \"%1\" kulcs kétszer szerepel").arg(member.key));
            expect(u':');
            member.value = value(depth);
            node.members.push_back(std::move(member));
            skipBlanks();
            if (!atEnd() && peek() == u',') {
                advance();
                continue;
            }
            expect(u'}');
            return;
        }
    }

    void array(Node& node, int depth) {
        node.type = Type::Array;
        advance(); // [
        skipBlanks();
        if (!atEnd() && peek() == u']') {
            advance();
            return;
        }
        for (;;) {
            node.items.push_back(value(depth));
            skipBlanks();
            if (!atEnd() && peek() == u',') {
                advance();
                continue;
            }
            expect(u']');
            return;
        }
    }

    int hexDigit() {
        if (atEnd())
            fail(QStringLiteral("váratlan fájlvég a szövegben"));
        const char16_t c = peek().unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            fail(QStringLiteral("hibás \\u jelölés"));
        advance();
        return digit;
    }

    char16_t codeUnit() {
        int unit = 0;
        for (int i = 0; i < 4; ++i)
            unit = unit * 16 + hexDigit();
        return char16_t(unit);
    }

    QString string() {
        advance(); // "
        QString result;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("váratlan fájlvég a szövegben"));
            const QChar c = peek();
            if (c == u'"') {
                advance();
                return result;
            }
            if (c.unicode() < 0x20)
                fail(QStringLiteral("vezérlőkarakter a szövegben (sortörés: \\n)"));
            advance();
            if (c != u'\\') {
                result += c;
                continue;
            }
            if (atEnd())
                fail(QStringLiteral("váratlan fájlvég a szövegben"));
            const QChar escaped = peek();
            if (!QStringLiteral("\"\\/bfnrtu").contains(escaped))
                fail(QStringLiteral("ismeretlen jelölés: \\%1").arg(escaped));
            advance();
            switch (escaped.unicode()) {
            case u'"':
            case u'\\':
            case u'/':
                result += escaped;
                break;
            case u'b':
                result += QChar(u'\b');
                break;
            case u'f':
                result += QChar(u'\f');
                break;
            case u'n':
                result += QChar(u'\n');
                break;
            case u'r':
                result += QChar(u'\r');
                break;
            case u't':
                result += QChar(u'\t');
                break;
            default: // u
                result += QChar(codeUnit());
                break;
            }
        }
    }

    double number() {
        const qsizetype start = m_pos;
        const auto digits = [this] {
            qsizetype n = 0;
            while (!atEnd() && peek() >= u'0' && peek() <= u'9') {
                advance();
                ++n;
            }
            return n;
        };
        if (peek() == u'-')
            advance();
        if (!atEnd() && peek() == u'0')
            advance();
        else if (digits() == 0)
            fail(QStringLiteral("hibás szám"));
        if (!atEnd() && peek() == u'.') {
            advance();
            if (digits() == 0)
                fail(QStringLiteral("hibás szám: a tizedespont után számjegy kell"));
        }
        if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
            advance();
            if (!atEnd() && (peek() == u'+' || peek() == u'-'))
                advance();
            if (digits() == 0)
                fail(QStringLiteral("hibás szám: a kitevőben számjegy kell"));
        }
        if (!atEnd() && (peek().isLetterOrNumber() || peek() == u'.'))
            fail(QStringLiteral("hibás szám"));
        bool ok = false;
        const double n = QStringView(m_text).mid(start, m_pos - start).toDouble(&ok);
        if (!ok || !std::isfinite(n))
            fail(QStringLiteral("a szám túl nagy"));
        return n;
    }

    const QString& m_text;
    const QString& m_file;
    qsizetype m_pos = 0;
    qsizetype m_lineStart = 0;
    int m_line = 1;
};

const Node& emptyNode(Type type) {
    static const Node object{Type::Object, 0, 0, false, 0.0, {}, {}, {}};
    static const Node array{Type::Array, 0, 0, false, 0.0, {}, {}, {}};
    return type == Type::Object ? object : array;
}

} // namespace

// Value

Value::Value(const Node* node, std::shared_ptr<const QString> file, QString key)
    : m_node(node), m_file(std::move(file)), m_key(std::move(key)), m_line(node->line),
      m_column(node->column) {}

bool Value::isNull() const {
    return m_node->type == Type::Null;
}
bool Value::isBool() const {
    return m_node->type == Type::Bool;
}
bool Value::isNumber() const {
    return m_node->type == Type::Number;
}
bool Value::isString() const {
    return m_node->type == Type::String;
}
bool Value::isArray() const {
    return m_node->type == Type::Array;
}
bool Value::isObject() const {
    return m_node->type == Type::Object;
}

int Value::line() const {
    return m_line;
}
int Value::column() const {
    return m_column;
}
QString Value::file() const {
    return *m_file;
}

void Value::fail(const QString& reason) const {
    throw Error(*m_file, m_line, m_column, reason);
}

void Value::wrongType(const char* expected) const {
    if (m_key.isEmpty())
        fail(QStringLiteral("az érték nem %1").arg(QLatin1String(expected)));
    fail(QStringLiteral("\"%1\" értéke nem %2").arg(m_key, QString::fromUtf8(expected)));
}

bool Value::toBool() const {
    if (!isBool())
        wrongType("logikai érték");
    return m_node->boolean;
}

double Value::toNumber() const {
    if (!isNumber())
        wrongType("szám");
    return m_node->number;
}

int Value::toInt(int least, int most) const {
    const double n = toNumber();
    if (n != std::floor(n))
        wrongType("egész szám");
    if (n < least || n > most)
        fail(QStringLiteral("\"%1\" értéke %2 és %3 között legyen").arg(m_key).arg(least).arg(most));
    return int(n);
}

QString Value::toText() const {
    if (!isString())
        wrongType("szöveg");
    return m_node->string;
}

Object Value::toObject() const {
    if (!isObject())
        wrongType("objektum");
    return Object(*this);
}

Array Value::toArray() const {
    if (!isArray())
        wrongType("tömb");
    return Array(*this);
}

// Array

qsizetype Array::size() const {
    return qsizetype(m_node->items.size());
}

Value Array::at(qsizetype index) const {
    return Value(&m_node->items.at(size_t(index)), m_file, m_key);
}

std::vector<Value> Array::items() const {
    std::vector<Value> values;
    for (const Node& item : m_node->items)
        values.push_back(Value(&item, m_file, m_key));
    return values;
}

QStringList Array::texts() const {
    QStringList list;
    for (const Value& item : items())
        list << item.toText();
    return list;
}

// Object

void Object::allowOnly(const QStringList& allowed) const {
    for (const Member& m : m_node->members)
        if (!allowed.contains(m.key))
            throw Error(*m_file, m.line, m.column, QStringLiteral("ismeretlen kulcs: \"%1\"").arg(m.key));
}

void Object::require(const QStringList& required) const {
    for (const QString& key : required)
        if (!has(key))
            fail(QStringLiteral("hiányzik: \"%1\"").arg(key));
}

bool Object::has(const QString& key) const {
    for (const Member& m : m_node->members)
        if (m.key == key)
            return true;
    return false;
}

QStringList Object::keys() const {
    QStringList list;
    for (const Member& m : m_node->members)
        list << m.key;
    return list;
}

Value Object::value(const QString& key) const {
    for (const Member& m : m_node->members)
        if (m.key == key)
            return Value(&m.value, m_file, key);
    fail(QStringLiteral("hiányzik: \"%1\"").arg(key));
}

QString Object::text(const QString& key) const {
    return value(key).toText();
}

QString Object::text(const QString& key, const QString& fallback) const {
    return has(key) ? text(key) : fallback;
}

QString Object::name(const QString& key) const {
    const QString text = this->text(key);
    if (text.trimmed().isEmpty())
        value(key).fail(QStringLiteral("üres \"%1\"").arg(key));
    return text;
}

double Object::number(const QString& key) const {
    return value(key).toNumber();
}

double Object::number(const QString& key, double fallback) const {
    return has(key) ? number(key) : fallback;
}

int Object::whole(const QString& key, int fallback, int least, int most) const {
    return has(key) ? value(key).toInt(least, most) : fallback;
}

bool Object::flag(const QString& key, bool fallback) const {
    return has(key) ? value(key).toBool() : fallback;
}

Object Object::object(const QString& key) const {
    return value(key).toObject();
}

Object Object::optionalObject(const QString& key) const {
    return has(key) ? object(key) : missing(key, emptyNode(Type::Object)).toObject();
}

Array Object::array(const QString& key) const {
    return value(key).toArray();
}

Array Object::optionalArray(const QString& key) const {
    return has(key) ? array(key) : missing(key, emptyNode(Type::Array)).toArray();
}

Value Object::missing(const QString& key, const Node& empty) const {
    Value value(*this);
    value.m_node = &empty;
    value.m_key = key;
    return value;
}

QStringList Object::texts(const QString& key) const {
    return optionalArray(key).texts();
}

void Object::failAt(const QString& key, const QString& reason) const {
    if (has(key))
        value(key).fail(reason);
    fail(reason);
}

// Document

Document::Document(const QByteArray& text, const QString& file)
    : m_file(std::make_shared<const QString>(file)) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(text);
    if (decoder.hasError())
        throw Error(file, 1, 1, QStringLiteral("a fájl nem UTF-8 kódolású"));
    m_root = std::make_unique<Node>(Parser(decoded, file).document());
}

Document::~Document() = default;

Object Document::root() const {
    return Value(m_root.get(), m_file, {}).toObject();
}

} // namespace kartella::json
