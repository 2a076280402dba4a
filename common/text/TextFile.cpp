#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

#include "db/Database.h"

namespace textfile {

namespace {

// Upper halves (bytes 0x80-0xFF) of the two code pages, used when Qt was built without the
// converters that know them.
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr char16_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

struct Table {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;
};

// Bytes below 0x80 are ASCII in both code pages. Qt's IBM866 swaps 0x1A, 0x1C and 0x7F with
// other control characters, which DOS programs reading our files would not expect, so only the
// upper half is taken from Qt.
Table buildTable(const char* qtName, const char16_t (&fallback)[128]) {
    Table t;
    for (int b = 0; b < 0x80; ++b)
        t.toUnicode[b] = char16_t(b);

    QStringDecoder decoder(qtName);
    QString high;
    if (decoder.isValid()) {
        QByteArray bytes;
        for (int b = 0x80; b < 0x100; ++b)
            bytes.append(char(b));
        high = decoder.decode(bytes);
        if (decoder.hasError() || high.size() != 128)
            high.clear();
    }
    for (int i = 0; i < 128; ++i)
        t.toUnicode[0x80 + i] = high.isEmpty() ? fallback[i] : char16_t(high[i].unicode());

    for (int b = 0; b < 256; ++b)
        if (t.toUnicode[b] != QChar::ReplacementCharacter &&
            !t.fromUnicode.contains(t.toUnicode[b]))
            t.fromUnicode.insert(t.toUnicode[b], char(b));
    return t;
}

const Table& table(Codepage cp) {
    static const Table cp1251 = buildTable("windows-1251", kCp1251High);
    static const Table cp866 = buildTable("IBM866", kCp866High);
    return cp == Codepage::Cp866 ? cp866 : cp1251;
}

QString fileError(const QString& path, const QFileDevice& file) {
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
}

}  // namespace

QByteArray encode(const QString& text, Codepage cp) {
    const Table& t = table(cp);
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // One "?" for a character outside the BMP, not one per surrogate half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const auto found = t.fromUnicode.constFind(c.unicode());
        out.append(found == t.fromUnicode.cend() ? '?' : found.value());
    }
    return out;
}

QString decode(const QByteArray& bytes, Codepage cp) {
    const Table& t = table(cp);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

bool writeLines(const QString& path, const QStringList& lines, Codepage cp, bool append,
                QString* error) {
    if (const QString held = db::heldFileError(path); !held.isEmpty()) {
        if (error)
            *error = held;
        return false;
    }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encode(line, cp) + "\r\n";
    auto failed = [&](const QFileDevice& file) {
        if (error)
            *error = fileError(path, file);
        return false;
    };
    if (!append) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return failed(file);
        QString reason;
        if (!commitWhole(file, &reason)) {
            if (error)
                *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
            return false;
        }
        return true;
    }
    // Appending cannot go through a copy; a failed append is cut off again, so that the file
    // keeps its earlier lines and no part of the new ones. Unbuffered, so that nothing of them
    // is left over to be written when the file closes.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failed(file);
    const qint64 before = file.size();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = fileError(path, file);
        file.resize(before);
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

bool commitWhole(QSaveFile& file, QString* reason) {
    if (!file.flush()) {
        *reason = file.errorString();
        file.cancelWriting();
        file.commit();  // discards it
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

std::optional<QStringList> readLines(const QString& path, Codepage cp, QString* error) {
    if (const QString held = db::heldFileError(path); !held.isEmpty()) {
        if (error)
            *error = held;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = fileError(path, file);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = fileError(path, file);
        return std::nullopt;
    }

    const QString text = decode(bytes, cp);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

namespace {

bool breaksLine(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

}  // namespace

QString lineSafe(const QString& value) {
    qsizetype first = 0;
    while (first < value.size() && !breaksLine(value[first]))
        ++first;
    if (first == value.size())
        return value;
    QString out = value.left(first);
    for (qsizetype i = first + 1; i < value.size(); ++i)
        if (!breaksLine(value[i]))
            out += value[i];
    return out;
}

QString fileNameFromCall(const QString& call) {
    QString name = call;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return name;
}

QString fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace textfile
