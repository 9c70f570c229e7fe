#pragma once

// What the user waits for after a command: the view lays itself out and
// paints what it shows on screen.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

inline void PaintShown(QAbstractScrollArea& view) {
  QApplication::processEvents();
  QPixmap shot = view.viewport()->grab();
  benchmark::DoNotOptimize(shot);
}
