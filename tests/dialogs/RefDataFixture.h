#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdDatabaseCreation.h"
#include "services/mdRegistry.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv::testing {

/// A database folder with a fresh pair of databases, both loaded as the
/// program's own, and logging on.
struct RefDataFolder {
  RefDataFolder() {
    context.context.DataFolder = data.Path();
    context.settings.values[kDatabasePathKey] = folder.Path();
    WriteFreshDatabases(folder.Path());
    context.databases.SolicitorsDatabase = std::make_shared<clsPROSolcitiorsDatabase>();
    context.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
    context.log = true;
  }
  clsPROSolcitiorsDatabase& Solicitors() { return *context.databases.SolicitorsDatabase; }
  clsPROPreferencesDatabase& Preferences() { return *context.databases.PreferencesDatabase; }
  std::string SolicitorsFile() const { return TempFolder::Get(folder / "Solicitors Database.qx1"); }
  std::string PreferencesPath() const { return folder / "Preferences Database.qx1"; }
  std::string PreferencesFile() const { return TempFolder::Get(PreferencesPath()); }
  /// The messages shown, "title: text" each.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& m : context.messages.shown) out.push_back(m.title + ": " + m.text);
    return out;
  }

  FakeContext context;
  TempFolder data;
  TempFolder folder;
};

/// Runs `act` on the next modal window to show, as the user would work in
/// it; the act must close it.
template <class Window>
void WhenShown(std::function<void(Window&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* shown = QApplication::activeModalWidget();
    auto* window = qobject_cast<Window*>(shown);
    if (!window) {
      ADD_FAILURE() << "another window is showing";
      if (shown) shown->hide();
      return;
    }
    act(*window);
  });
}

}  // namespace qv::testing
