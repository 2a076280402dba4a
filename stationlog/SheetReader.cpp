#include "SheetReader.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "ExcelSheet.h"

namespace excel {
namespace {

// The answer, UTF-8 lines ending in "\n":
//   xls 1
//   R<TAB>cell<TAB>cell...   one line per sheet row, without the empty cells at its end
//   N<TAB>count              the number of row lines
// or, when the workbook cannot be read,
//   xls 1
//   E<TAB>reason
// A backslash, tab, line feed or carriage return in a text is written "\\", "\t", "\n", "\r".
const QByteArray kHeader = QByteArrayLiteral("xls 1");

QByteArray escaped(const QString& text) {
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<QString> unescaped(QByteArrayView field) {
    QByteArray utf8;
    utf8.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
            case '\\':
                utf8 += '\\';
                break;
            case 't':
                utf8 += '\t';
                break;
            case 'n':
                utf8 += '\n';
                break;
            case 'r':
                utf8 += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(utf8);
    if (decode.hasError())
        return std::nullopt;
    return text;
}

// The child's side: the reading mode's work, answering on standard output.
int readInThisProcess(const QStringList& arguments) {
    if (arguments.size() != 2)
        return 2;
#ifdef Q_OS_UNIX
    // A crash on a damaged workbook is expected here: it leaves no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#endif
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    auto write = [&out](const QByteArray& bytes) { return out.write(bytes) == bytes.size(); };
    if (!write(encodeAnswerStart()))
        return 1;
    qint64 rows = 0;
    QString error;
    const bool read = forEachRow(
        arguments[0], arguments[1],
        [&](const QStringList& cells) {
            ++rows;
            return write(encodeRow(cells));
        },
        &error);
    if (!read && error.isEmpty())
        return 1;  // the parent stopped reading
    if (!write(read ? encodeAnswerEnd(rows) : encodeError(error)))
        return 1;
    return out.flush() ? 0 : 1;
}

// Every executable that can start the child answers it.
const bool kRegistered = childmode::add(kReadArgument, &readInThisProcess);

QString unreadable(const QString& path, const QString& why) {
    return QStringLiteral("%1: файл не читается как книга Excel (%2)")
        .arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

QByteArray encodeAnswerStart() {
    return kHeader + '\n';
}

QByteArray encodeRow(const QStringList& cells) {
    qsizetype used = cells.size();
    while (used > 0 && cells[used - 1].isEmpty())
        --used;
    QByteArray line = QByteArrayLiteral("R");
    for (qsizetype c = 0; c < used; ++c)
        line += '\t' + escaped(cells[c]);
    return line + '\n';
}

QByteArray encodeAnswerEnd(qint64 rows) {
    return QByteArrayLiteral("N\t") + QByteArray::number(rows) + '\n';
}

QByteArray encodeError(const QString& text) {
    return QByteArrayLiteral("E\t") + escaped(text) + '\n';
}

std::optional<SheetAnswer> decodeAnswer(const QByteArray& output) {
    if (!output.endsWith('\n'))
        return std::nullopt;
    QList<QByteArrayView> lines;
    for (qsizetype from = 0; from < output.size();) {
        const qsizetype end = output.indexOf('\n', from);
        lines << QByteArrayView(output).sliced(from, end - from);
        from = end + 1;
    }
    if (lines.size() < 2 || lines.front() != kHeader)
        return std::nullopt;
    SheetAnswer answer;
    const QByteArrayView last = lines.back();
    if (lines.size() == 2 && last.startsWith("E\t")) {
        const auto text = unescaped(last.sliced(2));
        if (!text)
            return std::nullopt;
        answer.error = *text;
        return answer;
    }
    const qsizetype rowLines = lines.size() - 2;
    if (last != encodeAnswerEnd(rowLines).chopped(1) || rowLines > kMaxRows)
        return std::nullopt;
    answer.rows.reserve(rowLines);
    for (qsizetype i = 1; i <= rowLines; ++i) {
        const QByteArrayView line = lines[i];
        if (line.isEmpty() || line[0] != 'R' || (line.size() > 1 && line[1] != '\t'))
            return std::nullopt;
        QStringList cells;
        for (qsizetype from = 2; from <= line.size();) {
            qsizetype end = line.indexOf('\t', from);
            if (end < 0)
                end = line.size();
            const auto text = unescaped(line.sliced(from, end - from));
            if (!text || cells.size() == kMaxColumns)
                return std::nullopt;
            cells << *text;
            from = end + 1;
        }
        answer.rows.push_back(std::move(cells));
    }
    return answer;
}

std::optional<std::vector<QStringList>> readSheetApart(const QString& path,
                                                       const QString& sheetName, QString* error,
                                                       const childmode::Limits& limits) {
    auto fail = [&](const QString& text) -> std::optional<std::vector<QStringList>> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    using Ending = childmode::Outcome::Ending;
    const childmode::Outcome outcome =
        childmode::start(QString::fromLatin1(kReadArgument), {path, sheetName}, limits);
    switch (outcome.ending) {
        case Ending::NotStarted:
            return fail(unreadable(path, QStringLiteral("чтение не запустилось")));
        case Ending::Crashed:
            return fail(unreadable(path, QStringLiteral("чтение оборвалось")));
        case Ending::TimedOut:
            return fail(unreadable(
                path, QStringLiteral("чтение не закончилось за %1 с")
                          .arg(QString::number(limits.timeoutMs / 1000.0).replace(u'.', u','))));
        case Ending::TooMuchOutput:
            return fail(unreadable(path, QStringLiteral("слишком много данных")));
        case Ending::OutOfMemory:
            return fail(unreadable(
                path,
                QStringLiteral("чтению не хватило %1 МБ памяти").arg(limits.maxMemory >> 20)));
        case Ending::Cancelled:
            return fail(QString());
        case Ending::Finished:
            break;
    }
    std::optional<SheetAnswer> answer;
    if (outcome.exitCode == 0)
        answer = decodeAnswer(outcome.output);
    if (!answer)
        return fail(unreadable(path, QStringLiteral("непонятный ответ чтения")));
    if (!answer->error.isEmpty())
        return fail(answer->error);
    return std::move(answer->rows);
}

}  // namespace excel
