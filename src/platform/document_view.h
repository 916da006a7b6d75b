#pragma once
// The program's documents on paper and on the screen: one painter draws a
// page for the preview and for the printer alike, with the fonts the layout
// measured its texts in, so the preview shows the pages as they print.
//
// Usage
//   auto doc = std::make_shared<Document>(BuildVentilationReport(sources, DocumentTextMetrics()));
//   view->SetDocument(doc);                 // the preview: every page, scrolled
//   PrintDocument(printer, *doc);           // every page at true size
#include <QImage>
#include <QWidget>
#include <map>
#include <memory>

#include "files/document.h"

class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace tml::platform {

// Text widths and line heights in the font the pages are painted in.
const TextMetrics& DocumentTextMetrics();

// Paints the pages of one document, keeping its pictures decoded.
class DocumentPainter {
public:
    explicit DocumentPainter(std::shared_ptr<const Document> doc) : doc_(std::move(doc)) {}
    // Paints page `index` (0-based) on a white sheet; the painter's
    // coordinates are twips of the paper.
    void Paint(QPainter& painter, int index);

private:
    const QImage& Picture(int block);

    std::shared_ptr<const Document> doc_;
    std::map<int, QImage> pictures_;
};

// Prints every page at true size, the paper set to the document's. False
// when the printer cannot be opened or fails.
bool PrintDocument(QPrinter& printer, std::shared_ptr<const Document> doc);

// The preview of a document: its pages one under the other, as wide as the
// view allows, in a scrolled area; above them the number of the page at the
// top of the view and a button to print.
class DocumentView : public QWidget {
    Q_OBJECT
public:
    explicit DocumentView(QWidget* parent = nullptr);
    ~DocumentView() override;

    void SetDocument(std::shared_ptr<const Document> doc);
    const Document* document() const { return doc_.get(); }
    // The page at the top of the view (0-based) and its line above the pages.
    int CurrentPage() const;
    QString PageLabelText() const;
    // Scrolls page `index` to the top of the view.
    void ShowPage(int index);

    QPushButton* PrintButton() const { return print_; }
    QScrollArea* ScrollArea() const { return scroll_; }
    // Where page `index` lies in the scrolled area, in pixels.
    QRect PageRect(int index) const;

signals:
    void PrintRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Pages;
    void LayOutPages();
    void UpdatePageLabel();

    std::shared_ptr<const Document> doc_;
    std::unique_ptr<DocumentPainter> painter_;
    QLabel* pageLabel_ = nullptr;
    QPushButton* print_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    Pages* pages_ = nullptr;
};

}  // namespace tml::platform
