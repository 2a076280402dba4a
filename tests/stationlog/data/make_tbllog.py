#!/usr/bin/python3
# Writes TblLog.xls, the workbook of the Excel import tests, with Debian's python3-xlwt:
# a sheet "Tbl" with a title row, three QSOs (text, number, date and time cells), an empty
# first column and more rows after it, and a second sheet the import must not read.
import datetime
import xlwt

book = xlwt.Workbook(encoding="utf-8")
other = book.add_sheet("Notes")
other.write(0, 0, "not read")
sheet = book.add_sheet("Tbl")
date = xlwt.easyxf(num_format_str="DD.MM.YY")
clock = xlwt.easyxf(num_format_str="hh:mm")

sheet.write_merge(0, 0, 0, 4, "Журнал станции")
sheet.write(1, 0, "UA3ABC")
sheet.write(1, 1, datetime.date(2002, 6, 5), date)
sheet.write(1, 2, "12:34")
sheet.write(1, 3, 3.5)
sheet.write(1, 4, 599)
sheet.write(1, 5, 579)
sheet.write(1, 6, "Москва")
sheet.write(1, 7, "Иван")
sheet.write(1, 8, "")
sheet.write(1, 9, "+")
sheet.write(1, 10, "")
sheet.write(2, 0, "DL1XYZ")
sheet.write(2, 1, datetime.date(1999, 12, 31), date)
sheet.write(2, 2, datetime.time(9, 5), clock)
sheet.write(2, 3, 14)
sheet.write(2, 4, "59")
sheet.write(2, 5, "57")
sheet.write(2, 8, "DL0QSL")
sheet.write(3, 0, "JA1AA")
sheet.write(3, 1, "01.01.03")
sheet.write(3, 2, "0930")
sheet.write(3, 3, "28")
sheet.write(3, 10, "1.01")
sheet.write(4, 1, "after an empty call")
sheet.write(5, 0, "K1ZZ")
sheet.write(5, 1, "02.02.03")
book.save("TblLog.xls")
