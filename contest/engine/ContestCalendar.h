#pragma once

#include <QString>
#include <QStringView>
#include <span>

namespace korvan {

// A month item of the menu "Календарь": its name, caption and the contest codes it lists.
struct CalendarMonth {
    const char* item;  // mnujan .. mnudec
    QStringView caption;
    std::span<const int> codes;
};

// The twelve months, January to December.
std::span<const CalendarMonth> calendarMonths();

// The report kind the report window gets for a contest code: "chemp" for the championships
// 7, 9, 12 and 23, else the code itself.
QString reportKind(const QString& contestCode);

}  // namespace korvan
