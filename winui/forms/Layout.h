// Window layouts as data: one row per component, read by TForm::LoadLayout.
//
//   Ctl<TPanel>(&TForm1::Panel1, "Panel1", "tsOleDB", {0, 0, 807, 31}, "",
//               "Align=alTop; Color=clGray; BevelOuter=bvNone; TabOrder=0")
//
// A row names the form field that receives the component, the component's name, its parent
// ("" for the form), its place (left, top, width, height at 96 dots per inch), its caption or
// text, and its settings as "Key=Value" pairs separated by ";". Parents come before their
// children. Settings that the component does not know raise when the form is built.
#pragma once

#include "winui/forms/Component.h"
#include "winui/forms/Control.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TLayoutRow {
    std::string Name;
    std::string Parent;
    TPlace Place;
    std::string Caption;
    std::string Settings;
    // Creates the component and stores it in its form field.
    std::function<std::unique_ptr<TComponent>(TForm&)> Create;
};

struct TFormLayout {
    std::string Name;
    std::string Caption;
    // Left, top and the outer size of the window (ClientWidth/ClientHeight settings give the
    // size of the client area instead).
    TPlace Place;
    std::string Settings;
    std::vector<TLayoutRow> Rows;
};

template <class C, class Form>
TLayoutRow Ctl(C* Form::*field, const std::string& name, const std::string& parent, TPlace place,
               const std::string& caption, const std::string& settings) {
    return {name, parent, place, caption, settings, [field](TForm& form) {
                auto component = std::make_unique<C>();
                static_cast<Form&>(form).*field = component.get();
                return std::unique_ptr<TComponent>(std::move(component));
            }};
}

// A component that the form reaches by name only.
template <class C>
TLayoutRow Ctl(const std::string& name, const std::string& parent, TPlace place, const std::string& caption,
               const std::string& settings) {
    return {name,    parent,   place,
            caption, settings, [](TForm&) { return std::unique_ptr<TComponent>(std::make_unique<C>()); }};
}
