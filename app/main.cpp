#include <QApplication>
#include <QMainWindow>

#include "model/store.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tml::SetProgramDefaults();
    tml::SetUpNameTables();
    QMainWindow window;
    window.setWindowTitle("Tarmelo");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
