#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setObjectName("MDIForm1");
  w.setWindowTitle("Torvane");
  w.resize(1024, 768);
  w.show();
  return app.exec();
}
