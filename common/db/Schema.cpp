#include "db/Schema.h"

namespace db {

namespace {

std::vector<Column> texts(const QStringList& names) {
    std::vector<Column> columns;
    columns.reserve(names.size());
    for (const QString& name : names)
        columns.push_back({name, ColumnType::Text});
    return columns;
}

Table table(const QString& name, std::vector<Column> columns, std::vector<QStringList> indexes = {},
            const QString& shippedRows = {}, Table::KeyedRows keyedRows = {}) {
    return Table{name, std::move(columns), std::move(indexes), shippedRows, std::move(keyedRows)};
}

// The rows a new table gets travel as a resource named after the file and the table.
QString shipped(const QString& fileBase, const QString& tableName) {
    return QStringLiteral(":/data/%1.%2.tsv").arg(fileBase, tableName);
}

// The station QSO record: the station log, the parallel log, the print copy and the print blank
// all carry these columns in this order, so rows move between them column for column.
const QStringList kStationQso = {
    "ccall", "ddate", "ttime", "bband",  "rsts", "rstr", "mult",  "point", "ps",  "ps1",
    "PS2",   "QTH",   "NNAME", "QSLVIA", "QSLP", "QSLO", "CONTR", "CONT",  "PRF",
};

// The contest QSO record of both contest loggers; their scratch and QTC table has the same columns.
const QStringList kContestQso = {
    "ccall", "ddate", "ttime", "bband", "mode",   "rstr",  "rsts", "rstr1", "rstr2", "rsts1",
    "rsts2", "mult",  "ps",    "point", "point2", "contr", "ps1",  "ps2",   "prf",   "QTH",
};

std::vector<DatabaseFile> build() {
    return {
        {files::kStationLog,
         {
             // ccall+bband also serves the lookups by call alone and the "call*" prefix lists.
             table("TBLLOG1", texts(kStationQso),
                   {{"ccall", "bband"}, {"ddate"}, {"bband"}, {"CONTR", "bband"}}),
             // The print blank holds a handful of rows and is emptied after every print.
             table("tbllogTEMP", texts(kStationQso)),
             // Parallel-log rows stored with their QSO and not yet copied to the parallel log;
             // `movekey` names the row in the parallel log's list of copied rows.
             table(kPendingParallelTable, texts(QStringList{"movekey"} + kStationQso)),
         }},
        // The parallel log is only appended to and emptied, never searched. The keys of the
        // rows copied into it from the station log's pending rows make each copy happen once.
        {files::kParallelLog,
         {table("TBLLOG1", texts(kStationQso)),
          table(kCopiedParallelTable, texts({"movekey"}), {{"movekey"}})}},
        {files::kPrint, {table("tblprint", texts(kStationQso))}},
        {files::kNames,
         {
             table("tblNAME", texts({"nname"}), {{"nname"}}),
             table("tblgorod", texts({"gorod", "prf"}), {{"gorod"}, {"prf", "gorod"}}),
         }},
        {files::kKeyMap,
         {table("tblfont", texts({"rus", "engl"}), {{"rus"}, {"engl"}},
                shipped("dbcall", "tblfont"))}},
        {files::kCallbook,
         {table("tblcalbuk",
                texts({"ccall", "fam", "nname", "otch", "indeks", "obl", "qth", "adres", "telefon",
                       "qslvia"}),
                {{"ccall"}})}},
        {files::kAwards,
         {table("tbldiplom", texts({"strana", "diplom", "diptext", "pref"}),
                {{"strana", "diplom"}})}},
        {files::kPrefixes,
         {table("tbldxcc",
                texts({"prf", "strana", "kont", "iaru", "cq", "PREF", "GradN", "Dolg", "GradE",
                       "Shir"}),
                {{"prf"}, {"strana"}, {"PREF"}}, shipped("dbdxcc1", "tbldxcc"))}},
        {files::kRegions,
         {table("tblrus",
                texts({"pref", "gorod", "kodcrk", "kodsrr", "prf", "itu", "cq", "gradN", "gradE",
                       "dolg", "Shir"}),
                {{"pref"}, {"prf"}}, shipped("dbrusdx", "tblrus"))}},
        {files::kContest,
         {
             // The contest log's indexes belong to the logger whose questions seek them: each
             // logger builds its own when it opens the file (behind its progress dialog, as they
             // take seconds on a large log), so that no program builds another's.
             table("tbllog", texts(kContestQso)),
             table("tbllogTemp", texts(kContestQso)),
             table("tbltit",
                   texts({"ccall", "contest", "podgrup", "nname", "ADRESSTRIT", "adregor",
                          "adresstran", "GradN", "MinN", "GradE", "MinE", "Shir", "Dolg"}),
                   {}, shipped("dbcontest", "tbltit")),
             table("rezult",
                   texts({"qso160", "qso80", "qso40", "qso20", "qso15",  "qso10", "qsosat",
                          "md160",  "md80",  "md40",  "md20",  "md15",   "md10",  "mdsat",
                          "mz160",  "mz80",  "mz40",  "mz20",  "mz15",   "mz10",  "mzsat",
                          "p160",   "p80",   "p40",   "p20",   "p15",    "p10",   "psat",
                          "totq",   "totm1", "totm2", "totp",  "totrez", "ps1"}),
                   {}, shipped("dbcontest", "rezult")),
         }},
        {files::kResults,
         {
             // Contest codes and years are compared as numbers ("code in (...)").
             table("tblNazwanie", {{"code", ColumnType::Integer}, {"Nazwanie", ColumnType::Text}},
                   {{"code"}, {"Nazwanie"}}, shipped("dbrezultat", "tblNazwanie")),
             table("tblRezus",
                   {{"code", ColumnType::Integer},
                    {"god", ColumnType::Integer},
                    {"mmod", ColumnType::Text},
                    {"uslow", ColumnType::Text},
                    {"rezultat", ColumnType::Text}},
                   {{"code", "god"}}),
             table("tbldx", texts({"ccall", "mesto", "bband"}), {{"ccall"}}),
         }},
        {files::kHelp,
         {
             table("TBLHELP", texts({"CONTEST", "TXTHELP", "rezul", "rezmod", "rezgod", "rezfile"}),
                   {{"CONTEST"}}, shipped("dbhelp", "TBLHELP"),
                   // One rules row per contest key of Quenta's menu and calendar, so that the
                   // rules box is bound to a row; a file made before they shipped gets them too.
                   {shipped("dbhelp", "TBLHELP-rules"), "CONTEST"}),
             table("tbltitul",
                   texts({"contest", "adresstrit", "ps", "award", "DDATE", "wybor", "ccall",
                          "nname", "ADRESSTR1", "adresgor", "adresstran", "mod", "bband"}),
                   {}, shipped("dbhelp", "tbltitul")),
         }},
        {files::kQrz, {table("tblQRZ", texts({"ccall", "AALL"}))}},
    };
}

}  // namespace

const QStringList& stationQsoColumns() {
    return kStationQso;
}

const QStringList& qsoNameColumns() {
    static const QStringList columns = {QStringLiteral("ccall"), QStringLiteral("bband"),
                                        QStringLiteral("ddate"), QStringLiteral("ttime")};
    return columns;
}

const std::vector<DatabaseFile>& schema() {
    static const std::vector<DatabaseFile> files = build();
    return files;
}

const DatabaseFile* findFile(const QString& fileName) {
    for (const DatabaseFile& file : schema()) {
        if (file.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return &file;
    }
    return nullptr;
}

}  // namespace db
