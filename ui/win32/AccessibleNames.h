#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// The accessible names a window gives its controls, through oleacc's Dynamic
// Annotation. Windows' screen readers name a field after the label before
// it; a name of the window description says more ("レート １０００点あたりの
// Zeny", not "１０００点"). Where oleacc cannot give a name, the labels still
// name the fields.
class AccessibleNames
{
public:
    struct Annotation
    {
        HWND control;
        std::wstring name;
        HRESULT result; // what oleacc answered
    };

    AccessibleNames() = default;
    AccessibleNames(const AccessibleNames &) = delete;
    AccessibleNames &operator=(const AccessibleNames &) = delete;
    ~AccessibleNames() { Clear(); }

    // Gives each control its name.
    void Give(const std::vector<std::pair<HWND, std::wstring>> &names);
    // Takes back the names given, while the controls still exist.
    void Clear() noexcept;

    const std::vector<Annotation> &Annotations() const noexcept { return annotations_; }

private:
    std::vector<Annotation> annotations_;
};
