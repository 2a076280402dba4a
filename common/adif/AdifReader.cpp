#include "adif/AdifReader.h"

#include "text/TextFile.h"

namespace adif {
namespace {

QString decodeValue(const char* bytes, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return textfile::decode(QByteArray(bytes, size), textfile::Codepage::Cp1251);
    return QString::fromLatin1(bytes, size);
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

Reader::Reader(QByteArray data) : m_data(std::move(data)) {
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
        if (length > size - m_pos) {
            m_pos = size;
            return fail(QStringLiteral("Файл обрывается в записи %1: поле <%2> короче своей длины")
                            .arg(m_records + 1)
                            .arg(QString::fromLatin1(spec.toByteArray())));
        }
        std::string name(spec.data(), static_cast<std::size_t>(colon));
        for (char& c : name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        record.add(std::move(name), decodeValue(d + m_pos, length));
        m_pos += length;
    }
}

}  // namespace adif
