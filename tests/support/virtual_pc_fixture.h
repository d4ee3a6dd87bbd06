#pragma once
// A fresh virtual PC on the headless front-end for every test, with a key
// script of the test's own, and readers of the screen cells.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/host/shared/host_process.h"
#include "platform/seam/front_end.h"
#include "platform/host/headless/headless.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

class VirtualPcTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(""); }

  // Powers the PC on afresh with this key script and starts the console.
  void Start(const std::string& script) {
    frontEnd_ = std::make_unique<HeadlessFrontEnd>(KeyScript(script), "", "test");
    StartHostWith(*frontEnd_);
    StartConsole();
  }

  // Screen positions, 1-based.
  static std::uint8_t CharAt(int column, int row) {
    return ScreenCells[((row - 1) * TextColumns + column - 1) * 2];
  }
  static std::uint8_t AttrAt(int column, int row) {
    return ScreenCells[((row - 1) * TextColumns + column - 1) * 2 + 1];
  }
  // The characters of a screen row, trailing blanks cut.
  static std::string RowText(int row) {
    std::string text;
    for (int column = 1; column <= TextColumns; ++column)
      text.push_back(static_cast<char>(CharAt(column, row)));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  std::unique_ptr<HeadlessFrontEnd> frontEnd_;
};
