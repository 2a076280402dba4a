#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "print/PageModel.h"

class QPrinter;
class QWidget;

// Prints the suite's reports. A report is named by its report file ("vurnal.rpt", ...): the
// file's base name selects a built-in layout, which reads its tables from the database files
// in the report file's folder and builds the pages; they are then painted on a printer.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // The pages of a report; nothing, with `error` filled, for an unknown report or tables that
    // cannot be read.
    static std::optional<report::Document> layout(const QString& reportFile, QString* error);

    // Paints the pages on a printer that is ready to print.
    static bool paint(QPrinter& printer, const report::Document& document, QString* error);

    // Builds and prints a report. True when printed or when the operator cancelled the choice
    // of printer; false with `error` filled otherwise.
    bool print(QWidget* parent, const QString& reportFile, QString* error);

protected:
    // The printer to print on, set up for the document; nullptr when the operator cancels.
    virtual std::unique_ptr<QPrinter> choosePrinter(QWidget* parent,
                                                    const report::Document& document) = 0;
    virtual void printed(const report::Document&) {}
};

// The programs' printer: chosen in the print dialog (which also offers printing to a file).
class DialogReportPrinter final : public ReportPrinter {
protected:
    std::unique_ptr<QPrinter> choosePrinter(QWidget* parent,
                                            const report::Document& document) override;
};

// Prints every report into one PDF file and keeps the pages of the last one, for tests.
class PdfReportPrinter final : public ReportPrinter {
public:
    explicit PdfReportPrinter(QString pdfPath) : m_pdfPath(std::move(pdfPath)) {}

    const QString& pdfPath() const { return m_pdfPath; }
    int printCount() const { return m_count; }
    const std::optional<report::Document>& lastDocument() const { return m_last; }

protected:
    std::unique_ptr<QPrinter> choosePrinter(QWidget* parent,
                                            const report::Document& document) override;
    void printed(const report::Document& document) override;

private:
    QString m_pdfPath;
    int m_count = 0;
    std::optional<report::Document> m_last;
};
