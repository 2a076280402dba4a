#include "QsoRecord.h"

#include <QLineEdit>

#include "ui/Widgets.h"

namespace {

ParallelLog::Row row(const std::vector<std::pair<QString, QLineEdit*>>& boxes) {
    ParallelLog::Row values;
    for (const auto& [column, box] : boxes)
        values.emplace_back(column, box->text());
    return values;
}

}  // namespace

QsoRecord::QsoRecord(QWidget* window) {
    const std::pair<QLineEdit**, const char*> boxes[] = {
        {&txtcall1, "txtcall1"},     {&txtrstr1, "txtrstr1"},   {&txtrsts1, "txtrsts1"},
        {&txtqth1, "txtqth1"},       {&txtname1, "txtname1"},   {&txtqslvia1, "txtqslvia1"},
        {&txtband1, "txtband1"},     {&txtdate1, "txtdate1"},   {&txttime1, "txttime1"},
        {&txtstran1, "txtstran1"},   {&txtmod1, "txtmod1"},     {&TNEWCALL, "TNEWCALL"},
        {&txtcall2, "txtcall2"},     {&txtrstr2, "txtrstr2"},   {&txtrsts2, "txtrsts2"},
        {&txtqth2, "txtqth2"},       {&txtname2, "txtname2"},   {&txtqslvia2, "txtqslvia2"},
        {&txtband2, "txtband2"},     {&txtdate2, "txtdate2"},   {&txttime2, "txttime2"},
        {&txtstran22, "txtstran22"}, {&tnewcall1, "tnewcall1"},
    };
    for (const auto& [member, name] : boxes) {
        *member = widgets::makeBox(window, QString::fromLatin1(name));
        (*member)->hide();
    }
}

void QsoRecord::take(const Entry& qso) {
    txtcall1->setText(qso.call);
    txtrstr1->setText(qso.rstr);
    txtrsts1->setText(qso.rsts);
    txtqth1->setText(qso.qth);
    txtname1->setText(qso.name);
    txtqslvia1->setText(qso.qslvia);
    txtband1->setText(qso.band);
    txtstran1->setText(qso.country);
    txtmod1->setText(qso.mode);
    txtdate1->setText(qso.date);
    txttime1->setText(qso.time);
    TNEWCALL->setText(qso.tag);
    const std::pair<QLineEdit*, QLineEdit*> copies[] = {
        {txtcall2, txtcall1}, {txtrstr2, txtrstr1},     {txtrsts2, txtrsts1},  {txtqth2, txtqth1},
        {txtname2, txtname1}, {txtqslvia2, txtqslvia1}, {txtband2, txtband1},  {txtdate2, txtdate1},
        {txttime2, txttime1}, {txtstran22, txtstran1},  {tnewcall1, TNEWCALL},
    };
    for (const auto& [to, from] : copies)
        to->setText(from->text());
}

ParallelLog::Row QsoRecord::logRow() const {
    return row({
        {"ccall", txtcall1},
        {"ddate", txtdate1},
        {"ttime", txttime1},
        {"bband", txtband1},
        {"rsts", txtrsts1},
        {"rstr", txtrstr1},
        {"ps1", txtmod1},
        {"QTH", txtqth1},
        {"NNAME", txtname1},
        {"QSLVIA", txtqslvia1},
        {"CONTR", txtstran1},
        {"PRF", TNEWCALL},
    });
}

ParallelLog::Row QsoRecord::parallelRow() const {
    // Same date form and mode as the station log row.
    return row({
        {"ccall", txtcall2},
        {"ddate", txtdate2},
        {"ttime", txttime2},
        {"bband", txtband2},
        {"rsts", txtrsts2},
        {"rstr", txtrstr2},
        {"ps1", txtmod1},
        {"QTH", txtqth2},
        {"NNAME", txtname2},
        {"QSLVIA", txtqslvia2},
        {"CONTR", txtstran22},
        {"PRF", tnewcall1},
    });
}
