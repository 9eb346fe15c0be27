#pragma once
// The widgets that only show something: labels (QLabel), frames (QGroupBox with a caption, QFrame without) and
// the required-field images (a QLabel holding a drawn bullet).

#include <pelmora/qt/widget_binder.h>
#include <pelmora/ui/widgets/label.h>

class QFrame;
class QLabel;

namespace pelmora::qt {

class LabelBinder : public WidgetBinder {
public:
    LabelBinder(ui::Label& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;
    void Show(const ui::Change& change) override;
    // The caption's width and line height in the label's font.
    QSize MinimumSize() const override;

private:
    void ShowCaption();

    QLabel* label_;
};

class FrameBinder : public WidgetBinder {
public:
    FrameBinder(ui::Frame& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;
    QSize MinimumSize() const override { return {}; }
    // The pixels its caption takes at its top (0 without a caption).
    int CaptionHeight() const;

private:
    QWidget* frame_;  // a QGroupBox or a QFrame
};

class ImageBinder : public WidgetBinder {
public:
    ImageBinder(ui::Image& model, QWidget* parent, BinderContext& context);
    QWidget& widget() const override;
    QSize MinimumSize() const override { return {}; }

private:
    QLabel* image_;
};

// The name a screen reader announces for a field: its label's caption without the colon or mnemonic marker.
QString AccessibleNameOf(const std::string& caption);

}  // namespace pelmora::qt
