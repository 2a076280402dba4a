#include "print/ReportPrinter.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "db/Database.h"
#include "db/Schema.h"
#include "print/ApplicationLayout.h"
#include "print/JournalLayout.h"
#include "print/QslLayouts.h"
#include "ui/FileIcons.h"

std::optional<report::Document> ReportPrinter::layout(const QString& reportFile, QString* error) {
    const QFileInfo file(reportFile);
    const QString name = file.completeBaseName().toLower();
    if (name == QLatin1String("vurnal")) {
        QString openError;
        QSqlDatabase printCopy = db::open(file.absolutePath(), db::files::kPrint, &openError);
        if (!printCopy.isOpen()) {
            if (error)
                *error = openError;
            return std::nullopt;
        }
        return report::journal(printCopy, error);
    }
    if (name == QLatin1String("qsl") || name == QLatin1String("qsl1") ||
        name == QLatin1String("diplom")) {
        // The print blank of the station log and the print header row.
        QString openError;
        QSqlDatabase log = db::open(file.absolutePath(), db::files::kStationLog, &openError);
        QSqlDatabase help = log.isOpen()
                                ? db::open(file.absolutePath(), db::files::kHelp, &openError)
                                : QSqlDatabase();
        if (!log.isOpen() || !help.isOpen()) {
            if (error)
                *error = openError;
            return std::nullopt;
        }
        if (name == QLatin1String("qsl")) {
            // The cards also name the sending station: the own callsign of the own-station row.
            QSqlDatabase contest = db::open(file.absolutePath(), db::files::kContest, &openError);
            if (!contest.isOpen()) {
                if (error)
                    *error = openError;
                return std::nullopt;
            }
            return report::qslCards(log, help, contest, error);
        }
        if (name == QLatin1String("qsl1"))
            return report::qslLabels(log, error);
        return report::application(log, help, error);
    }
    if (error)
        *error = QStringLiteral("Нет отчета ") + file.fileName();
    return std::nullopt;
}

bool ReportPrinter::paint(QPrinter& printer, const report::Document& document, QString* error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Принтер не готов");
        return false;
    }
    // Items are placed on the sheet, not inside the printer's margins.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double perMm = printer.resolution() / 25.4;
    painter.translate(paper.left() - page.left(), paper.top() - page.top());

    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0 && !printer.newPage()) {
            if (error)
                *error = QStringLiteral("Ошибка печати страницы %1").arg(p + 1);
            painter.end();
            return false;
        }
        for (const report::TextItem& item : document.pages[p].items) {
            QFont font(QStringLiteral("Sans Serif"));
            font.setPointSizeF(item.pointSize);
            font.setBold(item.bold);
            painter.setFont(font);
            const QRectF box(item.box.left() * perMm, item.box.top() * perMm,
                             item.box.width() * perMm, item.box.height() * perMm);
            // A text wider than its column is cut short rather than written over the next one.
            const QString text =
                QFontMetricsF(font, &printer).elidedText(item.text, Qt::ElideRight, box.width());
            painter.drawText(box, static_cast<int>(item.alignment) | Qt::TextSingleLine, text);
        }
    }
    return painter.end();
}

bool ReportPrinter::print(QWidget* parent, const QString& reportFile, QString* error) {
    const auto document = layout(reportFile, error);
    if (!document)
        return false;
    std::unique_ptr<QPrinter> printer = choosePrinter(parent, *document);
    if (!printer)
        return true;
    // Printed into a file: never into one of the program's open databases.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        const QString held = db::heldFileError(printer->outputFileName());
        if (!held.isEmpty()) {
            if (error)
                *error = held;
            return false;
        }
    }
    if (!paint(*printer, *document, error))
        return false;
    printed(*document);
    return true;
}

std::unique_ptr<QPrinter> DialogReportPrinter::choosePrinter(QWidget* parent,
                                                             const report::Document& document) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(document.orientation);
    QPrintDialog dialog(printer.get(), parent);
    // Its output file box completes paths from a folder model of its own.
    for (QFileSystemModel* folders : dialog.findChildren<QFileSystemModel*>())
        folders->setIconProvider(FileIconsByName::instance());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

std::unique_ptr<QPrinter> PdfReportPrinter::choosePrinter(QWidget*,
                                                          const report::Document& document) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(m_pdfPath);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(document.orientation);
    return printer;
}

void PdfReportPrinter::printed(const report::Document& document) {
    ++m_count;
    m_last = document;
}
