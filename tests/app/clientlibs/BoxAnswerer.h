// Answers the modal boxes the test thread opens (message boxes and the layer's message forms),
// one planned answer per box, from a thread timer that runs inside the boxes' own loops.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

struct TPlannedAnswer {
    std::string Caption; // the box's caption
    std::string Button;  // caption of the button to press, or "Esc" to press the Escape key
};

struct TAnsweredBox {
    std::string Caption;
    std::string Text;
    std::string DefaultButton; // caption of the default button ("" when there is none)
    bool QuestionIcon = false; // the system's question-mark icon is shown
    bool Planned = false;      // false: an unexpected box, closed with Escape
};

class TBoxAnswerer {
  public:
    explicit TBoxAnswerer(std::vector<TPlannedAnswer> plan);
    explicit TBoxAnswerer(std::initializer_list<TPlannedAnswer> plan)
        : TBoxAnswerer(std::vector<TPlannedAnswer>(plan)) {}
    ~TBoxAnswerer();
    TBoxAnswerer(const TBoxAnswerer&) = delete;
    TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;

    const std::vector<TAnsweredBox>& Answered() const { return FAnswered; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void AnswerVisibleBox();

    std::vector<TPlannedAnswer> FPlan;
    std::vector<TAnsweredBox> FAnswered;
    UINT_PTR FTimer = 0;
    bool FBusy = false;
};
