#include "db/SqlFunctions.h"

#include <sqlite3.h>

#include <cmath>

#include "text/DateText.h"
#include "text/VbText.h"

namespace db {
namespace {

QString argText(sqlite3_value* v) {
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(v));
    if (!text)
        return {};
    return QString::fromUtf16(text, sqlite3_value_bytes16(v) / 2);
}

void jdateFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto date = datetext::parseDate(argText(argv[0]).trimmed());
    if (!date) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray iso = date->toString(Qt::ISODate).toUtf8();
    sqlite3_result_text(ctx, iso.constData(), iso.size(), SQLITE_TRANSIENT);
}

void vbvalFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            sqlite3_result_int(ctx, 0);
            return;
        case SQLITE_INTEGER:
            sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
            return;
        case SQLITE_FLOAT:
            sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
            return;
        default:
            break;
    }
    const double value = vb::Val(argText(argv[0]));
    double whole = 0;
    // Whole values stay integers so that sums of points print as "12", not "12.0".
    if (std::modf(value, &whole) == 0.0 && std::fabs(whole) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(whole));
    else
        sqlite3_result_double(ctx, value);
}

void fingerprintFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Fingerprint print;
    for (int i = 0; i < argc; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        print.add(text, text ? sqlite3_value_bytes(argv[i]) : 0);
    }
    sqlite3_result_int64(ctx, print.value());
}

// Sort weight of one character: Cyrillic letters in alphabet order with Ё after Е,
// after every Latin letter and digit; case folded.
uint weight(QChar ch) {
    const QChar up = ch.toUpper();
    const ushort u = up.unicode();
    if (u == 0x0401)  // Ё
        return 0x10000 + (0x0415 - 0x0410) * 2 + 1;
    if (u >= 0x0410 && u <= 0x042F)
        return 0x10000 + (u - 0x0410) * 2;
    return u;
}

int russianCollation(void*, int lenA, const void* a, int lenB, const void* b) {
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lenB);
    return compareRussian(sa, sb);
}

}  // namespace

int compareRussian(const QString& a, const QString& b) {
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const uint wa = weight(a.at(i));
        const uint wb = weight(b.at(i));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool registerFunctions(sqlite3* handle) {
    // Deterministic and free of side effects: the contest log indexes jdate(ddate), and its
    // triggers sum vbval(point), which SQLite allows only for such functions.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(handle, "jdate", 1, flags, nullptr, jdateFunction, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "vbval", 1, flags, nullptr, vbvalFunction, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "fingerprint", -1, flags, nullptr,
                                      fingerprintFunction, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(handle, "ru", SQLITE_UTF8, nullptr, russianCollation,
                                       nullptr) == SQLITE_OK;
}

}  // namespace db
