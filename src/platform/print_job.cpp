#include "platform/print_job.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QDir>
#include <QTemporaryFile>

#include "files/safewrite.h"
#include "model/errors.h"
#include "model/ui.h"
#include "platform/qt_ui.h"

namespace tml::platform {

namespace {

bool PrintToPdf(const PrintJob& job) {
    const int answer = MsgBox("No printer is available. Do you want to save " + job.what + " as a PDF file instead?",
                              vbYesNo + vbQuestion);
    if (answer != vbYes) return false;
    FileDialogRequest request;
    request.title = "Save as PDF file";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.fileName = job.pdfFile;
    request.defaultSuffix = "pdf";
    const std::string chosen = UI().ChooseSaveFile(request);
    if (chosen.empty()) return false;

    // Painted into a temporary file, then saved as every file of the program
    // is: a failed print keeps the file there was, and the PDF gets the
    // permissions any other file written here gets (the umask's, or those of
    // the file it replaces), not the owner-only ones of a temporary file.
    QTemporaryFile temporary(QDir::tempPath() + "/tml_print_XXXXXX.pdf");
    if (!temporary.open()) throw RuntimeError(kErrDeviceIo, "PDF file", "The PDF file could not be written: " + chosen);
    temporary.close();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(temporary.fileName());
    pdf.setDocName(QString::fromStdString(job.name));
    pdf.setPageOrientation(job.orientation.value_or(Printer().pageLayout().orientation()));
    if (!job.paint(pdf)) throw RuntimeError(kErrDeviceIo, "PDF file", "The PDF file could not be written: " + chosen);
    WriteFileSafely(chosen, ReadWholeFile(temporary.fileName().toStdString()));
    return true;
}

}  // namespace

bool PrinterAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QString PrinterCaption() {
    const QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        return printer.printerName();
    return kNoPrinterCaption;
}

bool RunPrintJob(const PrintJob& job) {
    if (!PrinterAvailable()) return PrintToPdf(job);
    if (!UI().ChoosePrinter()) return false;
    QPrinter& printer = Printer();
    printer.setDocName(QString::fromStdString(job.name));
    if (job.orientation) printer.setPageOrientation(*job.orientation);
    if (!job.paint(printer)) throw RuntimeError(kErrDeviceIo, "Printer", "The printer failed.");
    return true;
}

}  // namespace tml::platform
