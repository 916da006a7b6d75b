#pragma once
// The comments screen "Input comments associated with particular IDs": every
// duct in use with its type and diameter, and its comment in the last column,
// typed in place and saved with the project. The first seven characters of a
// comment are the "Label" of the duct values table.
#include <vector>

#include "model/checked.h"
#include "shell/screen.h"

class QPushButton;

namespace tml {

namespace platform {
class Grid;
}

class CommentsScreen final : public Screen {
    Q_OBJECT
public:
    explicit CommentsScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;

    // Lists the ducts in use and fills the table; the units switch, the
    // Refresh button and the project commands run it.
    void upDate() override;
    // The ducts in use, IDs 1..1000 ascending.
    void makeListOfDucts();
    // Writes the table from the list and the model; the row of the active
    // duct is bold.
    void AssignItemsToList();

    const std::vector<Int>& CommentIdList() const { return ids_; }
    platform::Grid* vsGridTable() const { return grid_; }
    QPushButton* cmdRefresh() const { return refresh_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SizeGrid();
    void StoreTypedComment(int row, int col, const QString& text);

    platform::Grid* grid_ = nullptr;
    QPushButton* refresh_ = nullptr;
    std::vector<Int> ids_;  // the ID of each data row, row r at r - 1
};

}  // namespace tml
