#pragma once
// A print job of the program: on the printer the user confirms in the
// printer dialog or, on a system without a printer, into a PDF file the user
// names, once told that no printer is available.
#include <QPageLayout>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QPrinter;

namespace tml::platform {

// Whether the system has a printer to print on.
bool PrinterAvailable();
// What the print screen's printer entry shows: the device name of the
// printer, or that there is none and PDF files take its place.
QString PrinterCaption();
inline constexpr const char* kNoPrinterCaption = "No printer: PDF";

struct PrintJob {
    std::string name;         // the job's name on the printer
    std::string what;         // what is printed, as the user reads it ("the report")
    std::string pdfFile;      // the name proposed for the PDF file
    // The page's orientation; unset keeps the one the user set up for the
    // printer (Page Setup), for a PDF file in its place too.
    std::optional<QPageLayout::Orientation> orientation;
    // Draws on the printer it is given; false when the printer failed.
    std::function<bool(QPrinter&)> paint;
};

// Runs the job. Returns false when the user cancelled it. A printer or PDF
// file that fails raises the device error (57); a PDF file is written beside
// its target and put in its place only when complete.
bool RunPrintJob(const PrintJob& job);

}  // namespace tml::platform
