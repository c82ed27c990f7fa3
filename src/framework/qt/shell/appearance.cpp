/*
 * Switches the whole application between the desktop's look and two fixed palettes. The first
 * AfxSetAppearance saves the style name and palette in use before it changes anything, and System
 * later restores them. Light and Dark both draw with Fusion and differ only in the palette.
 */
#include "appearance.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace {

CAppearance g_appearance = CAppearance::System;

// What the application had before the first choice: the desktop's.
struct CDesktopLook {
    // The name and not the style object, as QApplication deletes the old style when another is
    // set.
    QString style;
    QPalette palette;
};

// Empty until the first choice, which is how AfxSetAppearance knows that nothing is saved yet.
std::optional<CDesktopLook>& DesktopLook()
{
    static std::optional<CDesktopLook> s_look;
    return s_look;
}

} // namespace

QPalette AfxLightPalette()
{
    QPalette p;
    const QColor window(239, 239, 239), text(0, 0, 0), base(255, 255, 255);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(120, 120, 120));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(227, 227, 227));
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    p.setColor(QPalette::Dark, QColor(160, 160, 160));
    p.setColor(QPalette::Shadow, QColor(105, 105, 105));
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    // The calls above, without a group, fill the Active, Inactive and Disabled groups alike. The
    // disabled greys therefore come last, or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    return p;
}

QPalette AfxDarkPalette()
{
    QPalette p;
    const QColor window(45, 45, 48), text(230, 230, 230), base(30, 30, 32), button(55, 55, 58);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 43));
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 90, 90));
    // The bevel roles step down in brightness around the button's 55: Light 80, Midlight 66, Mid
    // 40, Dark 25, Shadow 10. Keep that order when changing one, or raised edges look sunken.
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(66, 66, 70));
    p.setColor(QPalette::Mid, QColor(40, 40, 42));
    p.setColor(QPalette::Dark, QColor(25, 25, 27));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Highlight, QColor(58, 130, 200));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(125, 125, 125));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(125, 125, 125));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(125, 125, 125));
    return p;
}

void AfxSetAppearance(CAppearance appearance)
{
    // Null without an application or with one that has no widgets; the stored choice then stays as
    // it was too.
    auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (pApp == nullptr)
        return;
    std::optional<CDesktopLook>& look = DesktopLook();
    // Before any change below, and only once: a later save would take our own palette for the
    // desktop's.
    if (!look)
        look = CDesktopLook{QApplication::style()->name(), QApplication::palette()};
    g_appearance = appearance;
    if (appearance == CAppearance::System) {
        if (QApplication::style()->name() != look->style)
            QApplication::setStyle(QStyleFactory::create(look->style));
        // After the style, since a change of style can bring its own palette with it.
        QApplication::setPalette(look->palette);
        return;
    }
    // Style names are compared without case, as the style may report "fusion" for the key
    // "Fusion". Going from Light to Dark then changes the palette alone.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(appearance == CAppearance::Dark ? AfxDarkPalette() : AfxLightPalette());
}

CAppearance AfxGetAppearance() { return g_appearance; }
