/*
 * Paints the pages of a laid-out document on a Qt painter, for the printer and for a scrolling
 * preview alike. Marks are placed and fonts sized in twips, and each caller scales the painter to
 * its device before asking DocumentPainter for a page, so both outputs come from the same drawing
 * code. The text metrics offered here measure with the very font that is painted. In the preview,
 * SetDocument builds a painter for the document and PageRect alone decides where pages lie;
 * painting, scrolling and the page label all derive from it.
 */
#include "platform/document_view.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <unordered_map>

namespace tml::platform {

namespace {

constexpr int kPageGapPixels = 12;
constexpr double kTwipsPerInch = 1440;
const QColor kShadedCell(224, 224, 224);

// The document's font: a sans-serif face sized in twips, which the painter's
// scale turns into the device's pixels.
QFont FontFor(double points, bool bold) {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    // A point is 20 twips, so 10 points gives a pixel size of 200, in units the painter's scale
    // later shrinks. The floor of 1 is there because Qt rejects a pixel size of 0 or less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
    font.setBold(bold);
    return font;
}

// Widths in the painted font. A report measures the same texts again and
// again (every cell's words while its table's widths are fitted, then its
// lines while they are wrapped, the first three columns in each of eight
// tables), and shaping a text costs far more than looking it up: each width
// is measured once and remembered, as the font gives it.
class PaintedTextMetrics final : public TextMetrics {
public:
    // The lookup is per font, so the text alone is the key within it. At the bound only this
    // font's widths are dropped; they are measured again on demand and come out the same.
    double Width(const std::string& text, double points, bool bold) const override {
        Font& font = FontAt(points, bold);
        if (const auto found = font.widths.find(text); found != font.widths.end()) return found->second;
        // A bound on what is kept: texts of many reports of large systems.
        if (font.widths.size() >= kRemembered) font.widths.clear();
        const double width = font.metrics.horizontalAdvance(QString::fromStdString(text));
        font.widths.emplace(text, width);
        return width;
    }
    // The height is that of the regular face, rounded up to a whole twip. DrawLines steps by this
    // same number for bold text too, so a change here moves the painted lines.
    int LineHeight(double points) const override {
        return static_cast<int>(std::ceil(FontAt(points, false).metrics.height()));
    }

private:
    static constexpr std::size_t kRemembered = 200000;
    struct Font {
        QFontMetricsF metrics;
        std::unordered_map<std::string, double> widths;
    };
    // The key rounds as FontFor does, so sizes that paint alike share one entry: 10 and 10.01
    // points both give 200. References stay valid while other fonts are added because a std::map
    // does not move its nodes. Const calls write to this cache without a lock, so the shared
    // instance must be used from one thread at a time.
    Font& FontAt(double points, bool bold) const {
        const std::pair<long, bool> key{std::lround(points * 20), bold};
        auto found = fonts_.find(key);
        if (found == fonts_.end()) found = fonts_.emplace(key, Font{QFontMetricsF(FontFor(points, bold)), {}}).first;
        return found->second;
    }
    mutable std::map<std::pair<long, bool>, Font> fonts_;
};

void DrawLines(QPainter& painter, const std::vector<std::string>& lines, const TextStyle& style, double x, double y,
               double width) {
    painter.setFont(FontFor(style.points, style.bold));
    const int lineHeight = DocumentTextMetrics().LineHeight(style.points);
    for (std::size_t i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(x, y + static_cast<double>(i) * lineHeight, width, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(lines[i]));
}

}  // namespace

const TextMetrics& DocumentTextMetrics() {
    static const PaintedTextMetrics metrics;
    return metrics;
}

// ---- the painter ----

const QImage& DocumentPainter::Picture(int block) {
    // An index out of range, a block that is not a picture or data that will not decode leaves a
    // null image, which is remembered too and draws nothing. The decoding is thus tried once per
    // block.
    auto found = pictures_.find(block);
    if (found != pictures_.end()) return found->second;
    QImage image;
    if (block >= 0 && block < static_cast<int>(doc_->Blocks().size()))
        if (const auto* picture = std::get_if<DocPicture>(&doc_->Blocks()[static_cast<std::size_t>(block)]))
            image.loadFromData(reinterpret_cast<const uchar*>(picture->png.data()),
                               static_cast<int>(picture->png.size()), "PNG");
    return pictures_.emplace(block, std::move(image)).first->second;
}

// Expects a painter already scaled so that one unit is a twip, with the page's top-left corner at
// the origin. An index outside the document paints nothing, and the painter's state is given back
// as it came.
void DocumentPainter::Paint(QPainter& painter, int index) {
    if (!doc_ || index < 0 || index >= doc_->PageCount()) return;
    const PageSetup& setup = doc_->Setup();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRectF(0, 0, setup.paperWidth, setup.paperHeight), Qt::white);
    painter.setPen(Qt::black);
    for (const PageMark& mark : doc_->Pages()[static_cast<std::size_t>(index)].marks) {
        const QRectF box(mark.x, mark.y, mark.width, mark.height);
        switch (mark.kind) {
            case PageMark::Kind::Picture: painter.drawImage(box, Picture(mark.block)); break;
            case PageMark::Kind::Text:
                DrawLines(painter, mark.lines, mark.style, mark.x, mark.y, mark.width);
                break;
            case PageMark::Kind::Cell: {
                if (mark.shaded) painter.fillRect(box, kShadedCell);
                painter.setPen(QPen(Qt::black, Document::kCellFrame));
                painter.drawRect(box);
                // The clip is set after the frame is drawn, since the outer half of the frame's
                // stroke lies outside the box and would be cut off. Restoring brings back the
                // caller's clip, which setClipRect replaces.
                painter.save();
                painter.setClipRect(box);
                DrawLines(painter, mark.lines, mark.style, mark.x + Document::kCellPadding,
                          mark.y + Document::kCellVerticalPadding, mark.width - 2 * Document::kCellPadding);
                painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

bool PrintDocument(QPrinter& printer, std::shared_ptr<const Document> doc) {
    if (!doc || doc->PageCount() == 0) return false;
    const PageSetup& setup = doc->Setup();
    // Full page puts the origin at the paper's corner instead of the printable area's, matching
    // the marks' coordinates. The page set-up has to precede begin, which opens the first page.
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QSizeF(setup.paperWidth / kTwipsPerInch, setup.paperHeight / kTwipsPerInch),
                                  QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    DocumentPainter pages(doc);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Device dots per twip: at 600 dots per inch, 600 / 1440 is about 0.417, so 1440 twips cover
    // 600 dots.
    const double scale = printer.resolution() / kTwipsPerInch;
    for (int i = 0; i < doc->PageCount(); ++i) {
        // begin has already supplied page 0, so a new page is asked for only before the later
        // ones.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        pages.Paint(painter, i);
        painter.restore();
    }
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

// ---- the preview ----

class DocumentView::Pages final : public QWidget {
public:
    explicit Pages(DocumentView* view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Mid));
        const Document* doc = view_->document();
        if (!doc || !view_->painter_) return;
        const PageSetup& setup = doc->Setup();
        for (int i = 0; i < doc->PageCount(); ++i) {
            const QRect page = view_->PageRect(i);
            if (!page.intersects(event->rect())) continue;
            painter.fillRect(page.translated(3, 3), palette().color(QPalette::Dark));
            painter.save();
            painter.translate(page.topLeft());
            // The two directions are scaled separately because PageRect cuts the height to a whole
            // pixel. The clip that follows is given in twips, as the scale is already in force.
            painter.scale(static_cast<double>(page.width()) / setup.paperWidth,
                          static_cast<double>(page.height()) / setup.paperHeight);
            painter.setClipRect(QRectF(0, 0, setup.paperWidth, setup.paperHeight));
            view_->painter_->Paint(painter, i);
            painter.restore();
        }
    }

private:
    DocumentView* view_;
};

DocumentView::DocumentView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName("lblPage");
    print_ = new QPushButton("Print report...", this);
    print_->setObjectName("cmdPrintReport");
    print_->setEnabled(false);
    bar->addWidget(pageLabel_);
    bar->addStretch();
    bar->addWidget(print_);
    layout->addLayout(bar);
    scroll_ = new QScrollArea(this);
    // The area stretches the pages widget to the viewport but never below its minimum height,
    // which is how LayOutPages sets the scrolling range.
    scroll_->setWidgetResizable(true);
    pages_ = new Pages(this);
    scroll_->setWidget(pages_);
    layout->addWidget(scroll_, 1);
    connect(print_, &QPushButton::clicked, this, &DocumentView::PrintRequested);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdatePageLabel(); });
}

DocumentView::~DocumentView() = default;

void DocumentView::SetDocument(std::shared_ptr<const Document> doc) {
    doc_ = std::move(doc);
    // Pictures are remembered by block index, so each document needs a painter of its own.
    painter_ = doc_ ? std::make_unique<DocumentPainter>(doc_) : nullptr;
    print_->setEnabled(doc_ && doc_->PageCount() > 0);
    LayOutPages();
    scroll_->verticalScrollBar()->setValue(0);
    // Called outright because the scroll bar signals nothing when it already stands at 0.
    UpdatePageLabel();
}

// Pages fill the viewport's width less a gap on either side, at least 100 pixels, and keep the
// paper's proportions. With a viewport 624 wide and paper of 12240 by 15840 twips, a page is 600
// by 776; page 0 starts at 12 and page 1 at 800.
QRect DocumentView::PageRect(int index) const {
    const int width = std::max(100, scroll_->viewport()->width() - 2 * kPageGapPixels);
    const PageSetup setup = doc_ ? doc_->Setup() : PageSetup{};
    const int height = width * setup.paperHeight / setup.paperWidth;
    return {kPageGapPixels, kPageGapPixels + index * (height + kPageGapPixels), width, height};
}

int DocumentView::CurrentPage() const {
    if (!doc_ || doc_->PageCount() == 0) return 0;
    // The page the top edge of the view lies on: its footer may be in view
    // while the next page already fills most of the view, and the label
    // still names the page being read. A top edge in the gap above a page
    // names that page.
    const int step = PageRect(1).top() - PageRect(0).top();
    // With pages 776 high the step is 788: a scroll value of 787 still gives page 0, and 788,
    // where the gap above page 1 begins, gives page 1.
    return std::clamp(scroll_->verticalScrollBar()->value() / step, 0, doc_->PageCount() - 1);
}

QString DocumentView::PageLabelText() const { return pageLabel_->text(); }

void DocumentView::ShowPage(int index) {
    // Leaves the gap above the page in view, a value CurrentPage maps back to the same index. The
    // scroll bar limits the value, so near the end the label may name an earlier page.
    scroll_->verticalScrollBar()->setValue(PageRect(index).top() - kPageGapPixels);
    UpdatePageLabel();
}

void DocumentView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Page heights follow the viewport's width, so the page under the top edge can change without
    // the scroll bar moving.
    LayOutPages();
    UpdatePageLabel();
}

void DocumentView::LayOutPages() {
    const int pages = doc_ ? doc_->PageCount() : 0;
    pages_->setMinimumHeight(pages > 0 ? PageRect(pages - 1).bottom() + kPageGapPixels : 0);
    pages_->update();
}

void DocumentView::UpdatePageLabel() {
    if (!doc_ || doc_->PageCount() == 0) {
        pageLabel_->clear();
        return;
    }
    pageLabel_->setText(QString::fromStdString(PageNumberText(CurrentPage() + 1, doc_->PageCount())));
}

}  // namespace tml::platform
