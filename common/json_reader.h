#pragma once
// The one strict reader of the program's JSON data files (print layouts, window descriptions, label
// sheets). It parses the text itself, so that every value keeps its line and column, and its typed
// getters refuse a value of the wrong type, a key the file kind does not allow and a value out of
// its range, each with an error that names the file, the line and the column.
//
// Strict JSON only: no comments, no trailing commas, no key given twice in one object, and the
// text must hold one object. A key the reader does not know is refused, so that a misspelt key
// never falls back to a default silently.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kartella::json {

// A data file was refused: where (file, line, column) and why.
class Error : public std::runtime_error {
public:
    Error(const QString& file, int line, int column, const QString& reason);
    QString file() const { return m_file; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    QString reason() const { return m_reason; }
    // "FILE:LINE:COLUMN: reason", as compilers write it, so that an editor can jump to it.
    QString text() const;

private:
    QString m_file;
    int m_line;
    int m_column;
    QString m_reason;
};

struct Node;
class Object;
class Array;

// One value of a parsed file. A value remembers the key it was reached through, so that a refusal
// names it ("\"box\" értéke nem szám").
class Value {
public:
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // Each refuses a value of another type.
    bool toBool() const;
    double toNumber() const;
    // A whole number within [least, most].
    int toInt(int least, int most) const;
    QString toText() const;
    Object toObject() const;
    Array toArray() const;

    int line() const;
    int column() const;
    QString key() const { return m_key; }
    QString file() const;
    // Refuses the value, at its place in the file.
    [[noreturn]] void fail(const QString& reason) const;

protected:
    friend class Object;
    friend class Array;
    friend class Document;
    Value(const Node* node, std::shared_ptr<const QString> file, QString key);
    [[noreturn]] void wrongType(const char* expected) const;

    const Node* m_node;
    std::shared_ptr<const QString> m_file;
    QString m_key;
    // Where the value stands; a missing optional object or array stands at its parent.
    int m_line;
    int m_column;
};

// A JSON array: its items, each reached through the array's key.
class Array : public Value {
public:
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    Value at(qsizetype index) const;
    std::vector<Value> items() const;
    QStringList texts() const; // every item a string

private:
    friend class Value;
    friend class Object;
    explicit Array(const Value& value) : Value(value) {}
};

// A JSON object, with getters by key. A getter with a fallback returns it for a missing key; one
// without refuses a missing key.
class Object : public Value {
public:
    // Refuses the first key not in `allowed`, at that key.
    void allowOnly(const QStringList& allowed) const;
    // Refuses a missing key of `required`, at the object.
    void require(const QStringList& required) const;
    bool has(const QString& key) const;
    QStringList keys() const; // in file order
    Value value(const QString& key) const;

    QString text(const QString& key) const;
    QString text(const QString& key, const QString& fallback) const;
    // A required text that is not empty.
    QString name(const QString& key) const;
    double number(const QString& key) const;
    double number(const QString& key, double fallback) const;
    int whole(const QString& key, int fallback, int least, int most) const;
    bool flag(const QString& key, bool fallback) const;
    Object object(const QString& key) const;
    // An object that may be missing: then an empty one, placed at this object.
    Object optionalObject(const QString& key) const;
    Array array(const QString& key) const;
    // An array that may be missing: then an empty one, placed at this object.
    Array optionalArray(const QString& key) const;
    QStringList texts(const QString& key) const; // an array of strings; missing: none

    // One of a fixed set of words.
    template <typename T>
    T choice(const QString& key, T fallback, std::initializer_list<std::pair<const char*, T>> options) const {
        if (!has(key))
            return fallback;
        const Value v = value(key);
        const QString word = v.toText();
        for (const auto& [option, result] : options)
            if (word == QLatin1String(option))
                return result;
        v.fail(QStringLiteral("\"%1\" értéke hibás: \"%2\"").arg(key, word));
    }

    // Refuses a key's value, at that value; at the object when the key is missing.
    [[noreturn]] void failAt(const QString& key, const QString& reason) const;

private:
    friend class Value;
    explicit Object(const Value& value) : Value(value) {}
    // A missing key's empty value, standing at this object.
    Value missing(const QString& key, const Node& empty) const;
};

// A parsed file; the values it hands out live as long as it does.
class Document {
public:
    // Parses `text` (UTF-8); throws Error with the place of the first fault, or when the text holds
    // anything but one JSON object.
    Document(const QByteArray& text, const QString& file);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Object root() const;

private:
    std::unique_ptr<Node> m_root;
    std::shared_ptr<const QString> m_file;
};

} // namespace kartella::json
