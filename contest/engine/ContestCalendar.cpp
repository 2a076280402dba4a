#include "contest/engine/ContestCalendar.h"

namespace korvan {
namespace {

constexpr int kJanuary[] = {134, 9, 12, 21, 49, 22, 23, 24, 25, 26, 13, 14, 15, 16, 6};
constexpr int kFebruary[] = {38, 130, 132, 29, 33, 30, 35, 36, 37,
                             34, 39,  41,  42, 15, 16, 44, 6,  32};
constexpr int kMarch[] = {48, 137, 45, 41, 18, 49, 50, 109, 135, 17, 7, 42, 54, 133, 56};
constexpr int kApril[] = {60, 66, 69, 57, 58, 61, 67, 64, 101, 7};
constexpr int kMay[] = {73, 59, 71, 74, 45, 56};
constexpr int kJune[] = {76, 77, 36, 79, 80};
constexpr int kJuly[] = {136, 84, 85, 81, 86};
constexpr int kAugust[] = {88, 89, 111, 92, 87, 78, 81, 90};
constexpr int kSeptember[] = {94, 97, 98, 100, 101, 76, 79, 33, 95, 93, 99, 81, 96, 102};
constexpr int kOctober[] = {105, 109, 98, 106, 62, 107, 110, 108, 41, 62, 111, 20, 81};
constexpr int kNovember[] = {98, 115, 116, 118, 119, 113, 61, 41, 72, 114, 19, 102, 40, 20, 81};
constexpr int kDecember[] = {121, 122, 98, 120, 124, 125, 127, 128, 81, 129};

const CalendarMonth kMonths[] = {
    {"mnujan", u"Январь", kJanuary},
    {"mnufeb", u"Февраль", kFebruary},
    {"mnumart", u"Март", kMarch},
    {"mnuapr", u"Апрель", kApril},
    {"mnumaj", u"Май", kMay},
    {"mnujun", u"Июнь", kJune},
    {"mnujul", u"Июль", kJuly},
    {"mnuaug", u"Август", kAugust},
    {"mnusep", u"Сентябрь", kSeptember},
    {"mnuokt", u"Октябрь", kOctober},
    {"mnunow", u"Ноябрь", kNovember},
    {"mnudec", u"Декабрь", kDecember},
};

}  // namespace

std::span<const CalendarMonth> calendarMonths() {
    return kMonths;
}

QString reportKind(const QString& contestCode) {
    for (QStringView chemp : {u"7", u"9", u"12", u"23"}) {
        if (contestCode == chemp)
            return QStringLiteral("chemp");
    }
    return contestCode;
}

}  // namespace korvan
