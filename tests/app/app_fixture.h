#pragma once
// The real program, started and ended inside a test: theApp with the program's resources,
// message boxes recorded instead of shown, file dialogs answered from a list, settings in
// the test binary's own folder.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "MainFrm.h"
#include "temp_dir.h"
#include "tracks.h"
#include "vantrel.h"
#include "vantrelDoc.h"
#include "vantrelView.h"
#include "viewwidget.h"

// A track whose 24 points lie on a circle in the middle of the working volume, each at
// least 39 units from the next, so every handle can be hit on its own.
inline CSplinePoint CirclePoint(int i)
{
    const double a = 2 * 3.14159265358979 * i / 24;
    return CSplinePoint(static_cast<float>(200 + 150 * std::cos(a)), static_cast<float>(200 + 150 * std::sin(a)),
                        static_cast<float>(100 + 4 * i));
}

inline void WriteCircleTrack(const std::string& path)
{
    CMessageRecorder quiet; // the save reports its sample count
    CVantrelDoc doc;
    fixtures::SetTrackPoints(doc, fixtures::MakePoints(CirclePoint));
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecentFileSettings().clear();
        RecentFileSettings().sync();
        QGuiApplication::clipboard()->clear(); // Paste is offered by what it holds
        AfxSetFileDialogHook([this](const CFileDialogRequest& request, QString& rFileName) {
            m_requests.push_back(request);
            if (m_answers.empty())
                return false;
            rFileName = m_answers.front();
            m_answers.pop_front();
            return !rFileName.isEmpty();
        });
    }

    void TearDown() override
    {
        Stop();
        AfxSetFileDialogHook({});
    }

    // Starts the program as if with these arguments; what InitInstance returned.
    bool Start(std::vector<CString> args = {})
    {
        EXPECT_TRUE(AfxWinInit(VantrelResources(), std::move(args)));
        m_bStarted = true;
        return theApp.InitInstance() != FALSE;
    }

    // Ends it as the event loop's end would.
    void Stop()
    {
        if (!m_bStarted)
            return;
        theApp.ExitInstance();
        AfxWinTerm();
        m_bStarted = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QSettings& RecentFileSettings()
    {
        static QSettings s_settings("Local AppWizard-Generated Applications", "vantrel");
        s_settings.sync();
        return s_settings;
    }

    static CMainFrame* Main() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    static QMainWindow* Window() { return Main()->GetMainWindow(); }
    static std::vector<CMDIChildWnd*> Children() { return Main()->GetChildFrames(); }
    static CSplinesView* ViewOf(CMDIChildWnd* pChild) { return dynamic_cast<CSplinesView*>(pChild->GetActiveView()); }
    static CSplinesView* ActiveView() { return dynamic_cast<CSplinesView*>(Main()->GetActiveView()); }
    static CViewWidget* WidgetOf(CView* pView) { return dynamic_cast<CViewWidget*>(pView->GetNativeWindow()); }
    // The title as the window shows it: the "[*]" placeholder is "*" while the window is
    // modified and nothing otherwise.
    static QString Title(CFrameWnd* pFrame)
    {
        const QWidget* pWidget = pFrame->GetWidget();
        QString title = pWidget->windowTitle();
        const qsizetype nAt = title.indexOf(QStringLiteral("[*]"));
        if (nAt >= 0)
            title.replace(nAt, 3, pWidget->isWindowModified() ? QStringLiteral("*") : QString());
        return title;
    }

    static QStringList MenuTitles()
    {
        QStringList titles;
        for (QAction* pAction : Window()->menuBar()->actions())
            titles << pAction->text();
        return titles;
    }

    static QMenu* Popup(const QString& title)
    {
        for (QAction* pAction : Window()->menuBar()->actions())
            if (pAction->text() == title)
                return pAction->menu();
        ADD_FAILURE() << "no popup " << title.toStdString();
        return nullptr;
    }

    // The item of a popup of the menu bar, after the popup has been prepared for showing.
    static QAction* Item(const QString& popup, const QString& text)
    {
        QMenu* pMenu = Popup(popup);
        if (pMenu == nullptr)
            return nullptr;
        emit pMenu->aboutToShow();
        for (QAction* pAction : pMenu->actions())
            if (pAction->isVisible() && pAction->text() == text)
                return pAction;
        ADD_FAILURE() << "no item " << text.toStdString() << " in " << popup.toStdString();
        return nullptr;
    }

    // Chooses a menu item as the user does: only if it is enabled.
    static void Choose(const QString& popup, const QString& text)
    {
        QAction* pAction = Item(popup, text);
        ASSERT_NE(pAction, nullptr);
        ASSERT_TRUE(pAction->isEnabled()) << text.toStdString();
        pAction->trigger();
    }

    static QAction* Button(UINT nID)
    {
        for (QAction* pAction : Main()->m_wndToolBar.GetCommandActions())
            if (pAction->data().toUInt() == nID)
                return pAction;
        ADD_FAILURE() << "no button " << nID;
        return nullptr;
    }

    // The answers the file dialogs give, in turn; an empty one cancels.
    std::deque<QString> m_answers;
    std::vector<CFileDialogRequest> m_requests;
    CMessageRecorder m_messages;
    TempDir m_dir;
    bool m_bStarted = false;
};
