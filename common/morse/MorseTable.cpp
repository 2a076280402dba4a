#include "morse/MorseTable.h"

#include <QHash>
#include <cmath>

namespace morse {

namespace {

// Each entry: the characters that share a pattern, then the pattern.
struct Entry {
    const char16_t* chars;
    const char* pattern;
};

constexpr Entry entries[] = {
    {u"AaАа", "13"},   {u"BbБб", "3111"}, {u"CcЦц", "3131"}, {u"DdДд", "311"},  {u"EeЕе", "1"},
    {u"FfФф", "1131"}, {u"GgГг", "331"},  {u"HhХх", "1111"}, {u"IiИи", "11"},   {u"JjЙй", "1333"},
    {u"KkКк", "313"},  {u"LlЛл", "1311"}, {u"MmМм", "33"},   {u"NnНн", "31"},   {u"OoОо", "333"},
    {u"PpПп", "1331"}, {u"QqЩщ", "3313"}, {u"RrРр", "131"},  {u"SsСс", "111"},  {u"TtТт", "3"},
    {u"UuУу", "113"},  {u"VvЖж", "1113"}, {u"WwВв", "133"},  {u"XxЬь", "3113"}, {u"YyЫы", "3133"},
    {u"ZzЗз", "3311"}, {u"Чч", "3331"},   {u"Шш", "3333"},   {u"Ээ", "11311"},  {u"Юю", "1133"},
    {u"Яя", "1313"},   {u"0", "33333"},   {u"1", "13333"},   {u"2", "11333"},   {u"3", "11133"},
    {u"4", "11113"},   {u"5", "11111"},   {u"6", "31111"},   {u"7", "33111"},   {u"8", "33311"},
    {u"9", "33331"},   {u" ", "0"},       {u".", "111111"},  {u",", "131313"},  {u"!", "331133"},
    {u"()", "313313"}, {u"\"", "131131"}, {u"'", "133331"},  {u"-", "311113"},  {u"/№", "31131"},
    {u":", "333111"},  {u";", "31313"},   {u"?", "113311"},
};

const QHash<char32_t, QString>& table() {
    static const QHash<char32_t, QString> t = [] {
        QHash<char32_t, QString> h;
        for (const Entry& e : entries)
            for (const char16_t* c = e.chars; *c; ++c)
                h.insert(*c, QString::fromLatin1(e.pattern));
        return h;
    }();
    return t;
}

}  // namespace

QString pattern(char32_t c) {
    return table().value(c);
}

QString elements(const QString& text) {
    QString out;
    for (const char32_t c : text.toUcs4()) {
        const QString p = pattern(c);
        out += p.isEmpty() ? QStringLiteral("0") : p;
        out += QLatin1Char('0');
    }
    return out;
}

int dotLengthForSpeed(int speedBarValue) {
    return (101 - speedBarValue) * 3000;
}

std::chrono::nanoseconds waitTime(double iterations) {
    if (!(iterations > 0) || !std::isfinite(iterations))
        return std::chrono::nanoseconds{0};
    // A day is far beyond any dot length the bar and the speed factors can make.
    const double ns = std::min(iterations * double(loopIteration.count()), 86400e9);
    return std::chrono::nanoseconds{std::llround(ns)};
}

}  // namespace morse
