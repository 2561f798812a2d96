#pragma once

#include "DesignMetrics.h"
#include "TButton.h"

// A push button of a standard kind, which gives it its caption, its glyph and, for the close
// kind, its action.
class TBitBtn : public DesignSized<TButton>
{
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind kind READ kind WRITE setKind)

public:
    enum TBitBtnKind {
        bkCustom,
        bkRetry, // "&Wiederholen" with a retry glyph
        bkClose, // "S&chließen" with a close glyph; closes its window
        bkHelp, // "&Hilfe" with a help glyph
    };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget *parent = nullptr);

    TBitBtnKind kind() const { return m_kind; }
    // Gives the button the kind's glyph, and the kind's caption unless it has one of its own.
    void setKind(TBitBtnKind kind);

    // The face a glyph is drawn on: the designed one, or the darkest and the lightest shade of
    // another.
    struct GlyphFace
    {
        bool designed;
        QColor darkest, lightest;
    };

protected:
    // A new palette, style or state may bring a face the glyph must be recoloured for.
    void changeEvent(QEvent *event) override;

private:
    void setGlyph();
    GlyphFace drawnFace() const;

    TBitBtnKind m_kind = bkCustom;
};
