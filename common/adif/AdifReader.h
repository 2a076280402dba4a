#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <utility>
#include <vector>

// Reads ADIF as other programs write it: an optional header ended by <eoh>, then fields
// "<name:length[:type]>value" in any order and case, each record ended by <eor> wherever the
// line breaks fall. A file is cp1251, as this suite writes it, unless it is UTF-8 (see the
// constructor). A value is `length` bytes; in a UTF-8 file it may be `length` characters.
namespace adif {

// The fields of one record, names in lower case.
class Record {
public:
    // The value of a field; empty when the record has none.
    QString value(const char* lowerName) const;
    bool has(const char* lowerName) const;
    bool isEmpty() const { return m_fields.empty(); }
    void clear() { m_fields.clear(); }
    void add(std::string lowerName, QString value) {
        m_fields.emplace_back(std::move(lowerName), std::move(value));
    }

private:
    // Field names are short: the string keeps them without an allocation.
    std::vector<std::pair<std::string, QString>> m_fields;
};

class Reader {
public:
    // Reads from the bytes of a whole file. The file is UTF-8 when it begins with the byte order
    // mark, or when its bytes are valid UTF-8 and hold a character beyond ASCII; else cp1251.
    explicit Reader(QByteArray data);

    // The next record; false at the end of the data or on an error (error() then says what).
    bool next(Record& record);
    QString error() const { return m_error; }
    // Bytes read so far, of size().
    qint64 position() const { return m_pos; }
    qint64 size() const { return m_data.size(); }

private:
    bool fail(const QString& text);
    // Where a value of `length` that begins at `start` ends; -1 when the file ends first.
    qsizetype valueEnd(qsizetype start, qsizetype length) const;

    QByteArray m_data;
    bool m_utf8 = false;
    qsizetype m_pos = 0;
    int m_records = 0;  // records read, for the error messages
    QString m_error;
};

}  // namespace adif
