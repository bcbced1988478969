// A list of equally sized images with a transparency mask (non-visual component).
#pragma once

#include "winui/forms/Component.h"
#include "winui/system/Handles.h"

#include <string>

class TImageList : public TComponent {
  public:
    static constexpr const char* StaticClassName = "TImageList";
    const char* ClassName() const override { return StaticClassName; }

    HIMAGELIST Handle() const { return FHandle.get(); }
    int Count() const { return FHandle ? ImageList_GetImageCount(FHandle.get()) : 0; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Adds the images of a strip bitmap; its lower-left pixel gives the transparent colour.
    void AddMasked(HBITMAP bitmap);
    // Adds the images of a bitmap resource of the program.
    void AddResource(const std::string& resourceName);

    // Creates the (empty) list now, so that a control loaded before it can already bind it.
    void CreateList();

    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override;

  private:
    TImageListHandle FHandle;
    int FWidth = 16;
    int FHeight = 16;
    std::string FBitmapName;
};
