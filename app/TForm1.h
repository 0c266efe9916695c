// The main window: the board image, the command buttons, the move counter and the menu.
#pragma once
#include <memory>
#include <vector>

#include "BoardCommands.h"
#include "BoardImages.h"
#include "BoardRenderer.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Menus.h"
#include "MoveEngine.h"
#include "MoveRecord.h"
#include "MoveView.h"

class TForm1 : public TForm {
 public:
  TForm1();

  // The board image and the 110 picture components it is painted from.
  // images[n] is component ImageN (n 1..111); images[0] is unused.
  TImage* images[112] = {};
  TImage* Image1 = nullptr;   // the board surface
  TImage* Image2 = nullptr;   // the background
  TImage* Image69 = nullptr;  // the plain white picture

  TButton* Button1 = nullptr;  // zoom
  TButton* Button2 = nullptr;  // reset the board
  TButton* Button3 = nullptr;  // start the chosen puzzle
  TButton* Button4 = nullptr;  // leave
  TButton* Button5 = nullptr;  // replay
  TButton* Button6 = nullptr;  // stop the replay
  TButton* Button7 = nullptr;  // replay interval
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;

  TTimer* Timer1 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* New1 = nullptr;
  TMenuItem* Open1 = nullptr;
  TMenuItem* Save1 = nullptr;
  TMenuItem* SaveAs1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* Print1 = nullptr;
  TMenuItem* PrintSetup1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* About1 = nullptr;

  // What the move engine and the record draw and show through.
  class BoardView final : public MoveView {
   public:
    explicit BoardView(TForm1& form) : form_(form) {}
    void erasePieceAtPosition() override;
    void drawPieceAtTarget() override;
    void showMoveCount(int moveCount) override;

   private:
    TForm1& form_;
  };

  // What the commands set on this window's controls and the windows it opens.
  class Window final : public CommandWindow {
   public:
    explicit Window(TForm1& form) : form_(form) {}
    void setEnabled(Control c, bool on) override;
    void setVisible(Control c, bool on) override;
    void showRecordFiles() override;
    int puzzleChoice() const override;
    void setPuzzleChoice(int itemIndex) override;
    void takePuzzleChoice() override;

   private:
    TForm1& form_;
  };

  BoardImages boardImages;
  BoardRenderer renderer;
  BoardView adapter;
  MoveRecord record;   // recordEnd, moveCount, recordHasBadFlag
  MoveEngine engine;   // rightDistance, leftDistance, downDistance, upDistance
  Window window;
  BoardCommands commands;  // replayPos

  // Handlers of this window.
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void About1Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Image1DblClick(TObject* Sender);
  void Image1Click(TObject* Sender);

  // Record files and replay (TForm1Records.cpp).
  void SaveAs1Click(TObject* Sender);
  void Open1Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Button6Click(TObject* Sender);


  // The control a command names.
  TControl* control(Control c) const;

 private:
  void loadPictures();
  // The non-visual components (timer, dialogs, menu) live as long as the window.
  template <class T>
  T* own(T* component) {
    owned_.emplace_back(component);
    return component;
  }
  std::vector<std::unique_ptr<TComponent>> owned_;
};

extern TForm1* Form1;
