/*
 * Wraps a system image list whose image size is fixed when it is first created. Layout settings
 * give the width, the height and a bitmap resource, which Loaded adds after creating the list.
 */
#include "winui/controls/ImageList.h"

#include "winui/forms/Graphics.h"
#include "winui/forms/LayoutValues.h"

#include "base/Exceptions.h"

void TImageList::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Width")
        FWidth = LayoutInt(value);
    else if (key == "Height")
        FHeight = LayoutInt(value);
    else if (key == "Bitmap")
        FBitmapName = value;
    else
        TComponent::ApplySetting(key, value);
}

void TImageList::CreateList() {
    // Only the first call creates the list, so Width and Height settings applied after it no
    // longer change the list.
    if (!FHandle)
        FHandle.reset(ImageList_Create(FWidth, FHeight, ILC_COLOR24 | ILC_MASK, 4, 4));
}

void TImageList::Loaded() {
    CreateList();
    if (!FBitmapName.empty())
        AddResource(FBitmapName);
}

void TImageList::AddMasked(HBITMAP bitmap) {
    CreateList();
    ImageList_AddMasked(FHandle.get(), bitmap, LowerLeftPixel(bitmap));
}

void TImageList::AddResource(const std::string& resourceName) {
    const TBitmapHandle bitmap = LoadBitmapResource(resourceName);
    // The error names both the resource and this component.
    if (!bitmap)
        throw Exception("Cannot load the image '" + resourceName + "' of '" + Name() + "'");
    AddMasked(bitmap.get());
}
