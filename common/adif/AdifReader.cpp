#include "adif/AdifReader.h"

#include <algorithm>
#include <cstring>

#include "text/TextFile.h"

namespace adif {
namespace {

bool isHigh(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// A byte that goes on a UTF-8 character begun before it.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Other programs write ADIF in UTF-8; this suite and the programs before it in cp1251, whose
// letters almost never make valid UTF-8.
bool isUtf8File(QByteArrayView data) {
    if (data.startsWith("\xEF\xBB\xBF"))
        return true;
    const auto high = std::find_if(data.begin(), data.end(), isHigh);
    return high != data.end() && data.sliced(high - data.begin()).isValidUtf8();
}

QString decodeValue(const char* bytes, qsizetype size, bool utf8) {
    for (qsizetype i = 0; i < size; ++i)
        if (isHigh(bytes[i]))
            return utf8 ? QString::fromUtf8(bytes, size)
                        : textfile::decode(QByteArray(bytes, size), textfile::Codepage::Cp1251);
    return QString::fromLatin1(bytes, size);
}

// What may follow a value: a blank, a line end, the next tag.
bool endsValue(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<';
}

// A length too long for its value takes the end of its record into it.
bool holdsEndOfRecord(QByteArrayView value) {
    const char* d = value.data();
    for (qsizetype at = 0; at + 5 <= value.size(); ++at) {
        const void* open =
            std::memchr(d + at, '<', static_cast<std::size_t>(value.size() - 4 - at));
        if (!open)
            return false;
        at = static_cast<const char*>(open) - d;
        if (value.sliced(at, 5).compare("<eor>", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isDigits(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

QString Record::value(const char* lowerName) const {
    for (const auto& [name, value] : m_fields)
        if (name == lowerName)
            return value;
    return {};
}

bool Record::has(const char* lowerName) const {
    for (const auto& field : m_fields)
        if (field.first == lowerName)
            return true;
    return false;
}

Reader::Reader(QByteArray data) : m_data(std::move(data)), m_utf8(isUtf8File(m_data)) {
    // Everything up to <eoh> is the header; a file without one starts with its first record.
    qsizetype eoh = m_data.indexOf("<eoh>");
    if (eoh < 0)
        eoh = m_data.toLower().indexOf("<eoh>");
    if (eoh >= 0)
        m_pos = eoh + 5;
}

bool Reader::fail(const QString& text) {
    m_error = text;
    return false;
}

qsizetype Reader::valueEnd(qsizetype start, qsizetype length) const {
    const qsizetype size = m_data.size();
    const qsizetype byteEnd = start + length;
    // A character takes at least a byte: a length the bytes left cannot hold is cut short.
    if (byteEnd > size)
        return -1;
    if (!m_utf8 || byteEnd == size || endsValue(m_data[byteEnd]))
        return byteEnd;
    // Some programs count the characters of a UTF-8 value, not its bytes.
    qsizetype at = start;
    for (qsizetype n = 0; n < length; ++n) {
        if (at >= size)
            return -1;
        ++at;
        for (int k = 0; k < 3 && at < size && isContinuation(m_data[at]); ++k)
            ++at;
    }
    return at;
}

bool Reader::next(Record& record) {
    record.clear();
    if (!m_error.isEmpty())
        return false;
    const qsizetype size = m_data.size();
    const char* d = m_data.constData();
    while (true) {
        const qsizetype open = m_data.indexOf('<', m_pos);
        if (open < 0) {
            m_pos = size;
            if (!record.isEmpty())
                return fail(
                    QStringLiteral("Файл обрывается в записи %1: нет <eor>").arg(m_records + 1));
            return false;
        }
        const qsizetype close = m_data.indexOf('>', open + 1);
        if (close < 0) {
            m_pos = size;
            return fail(
                QStringLiteral("Файл обрывается в записи %1: поле без \">\"").arg(m_records + 1));
        }
        const QByteArrayView spec(d + open + 1, close - open - 1);
        m_pos = close + 1;
        if (spec.compare("eor", Qt::CaseInsensitive) == 0) {
            ++m_records;
            return true;
        }
        if (spec.compare("eoh", Qt::CaseInsensitive) == 0) {
            record.clear();
            continue;
        }
        const qsizetype colon = spec.indexOf(':');
        QByteArrayView lengthText = colon < 0 ? QByteArrayView() : spec.sliced(colon + 1);
        const qsizetype typeColon = lengthText.indexOf(':');
        if (typeColon >= 0)
            lengthText = lengthText.first(typeColon);
        if (colon <= 0 || !isDigits(lengthText) || lengthText.size() > 9)
            return fail(QStringLiteral("Неверная длина поля <%1> в записи %2")
                            .arg(QString::fromLatin1(spec.toByteArray()))
                            .arg(m_records + 1));
        qsizetype length = 0;
        for (char c : lengthText)
            length = length * 10 + (c - '0');
        const qsizetype end = valueEnd(m_pos, length);
        if (end < 0) {
            m_pos = size;
            return fail(QStringLiteral("Файл обрывается в записи %1: поле <%2> короче своей длины")
                            .arg(m_records + 1)
                            .arg(QString::fromLatin1(spec.toByteArray())));
        }
        // Read on, the next QSO would be merged into this one.
        if (holdsEndOfRecord(QByteArrayView(d + m_pos, end - m_pos))) {
            m_pos = size;
            return fail(QStringLiteral("Неверная длина поля <%1> в записи %2: поле заходит за "
                                       "конец записи <eor>")
                            .arg(QString::fromLatin1(spec.toByteArray()))
                            .arg(m_records + 1));
        }
        std::string name(spec.data(), static_cast<std::size_t>(colon));
        for (char& c : name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        record.add(std::move(name), decodeValue(d + m_pos, end - m_pos, m_utf8));
        m_pos = end;
    }
}

}  // namespace adif
