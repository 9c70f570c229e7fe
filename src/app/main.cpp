#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorvel Pro");
  QMainWindow window;
  window.setWindowTitle("Quorvel Pro");
  window.resize(1024, 700);
  window.show();
  return QApplication::exec();
}
