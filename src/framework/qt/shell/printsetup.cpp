/*
 * Shows one modal dialog for a QPrinter's printer, paper, orientation and margins. The constructor
 * reads the fields from the printer, and only Apply writes them back, which AfxPrintSetup calls
 * after OK; Cancel therefore leaves the printer as it was. Choosing another printer refills the
 * paper list through FillPaper. The vector m_paper and the rows of the paper box must stay in
 * step, because CurrentPaper uses the row as an index into the vector.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

#include <algorithm>
#include <vector>

#include "qtprint.h"

// Print Setup: which printer, and the paper, orientation and margins of its pages. It is
// not the print dialog: nothing prints, so there are no pages or copies to choose and no
// output file to ask about.

namespace {

// Paper sizes offered for a PDF file, which takes any.
constexpr QPageSize::PageSizeId kFileSizes[] = {QPageSize::A3,     QPageSize::A4,        QPageSize::A5,
                                                QPageSize::B5,     QPageSize::Letter,    QPageSize::Legal,
                                                QPageSize::Tabloid, QPageSize::Executive};

// The widgets belong to the dialog through Qt's parent links and go with it. The printer is only
// borrowed and must outlive the dialog.
class CPrintSetupDialog : public QDialog {
public:
    CPrintSetupDialog(QPrinter* pPrinter, QWidget* pParent) : QDialog(pParent), m_pPrinter(pPrinter)
    {
        setObjectName(QStringLiteral("printSetupDialog"));
        setWindowTitle(QCoreApplication::translate("CPrintSetupDialog", "Print Setup"));
        const QPageLayout layout = pPrinter->pageLayout();

        m_pPrinters = new QComboBox(this);
        m_pPrinters->setObjectName(QStringLiteral("printerList"));
        // An empty name stands for a PDF file.
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            m_pPrinters->addItem(name, name);
        m_pPrinters->addItem(QCoreApplication::translate("CPrintSetupDialog", "PDF file"), QString());
        const bool bFile = pPrinter->outputFormat() == QPrinter::PdfFormat;
        const int nCurrent = m_pPrinters->findData(bFile ? QString() : pPrinter->printerName());
        // A printer that is not in the list gives -1, and the last entry, the PDF file, is
        // selected instead.
        m_pPrinters->setCurrentIndex(nCurrent >= 0 ? nCurrent : m_pPrinters->count() - 1);

        m_pPaper = new QComboBox(this);
        m_pPaper->setObjectName(QStringLiteral("paperSize"));
        FillPaper(layout.pageSize());
        // Connected only after the first filling: the addItem and setCurrentIndex calls above
        // change the index too, at a time when m_pPaper does not exist yet. CurrentPaper returns a
        // copy, which matters because FillPaper empties m_paper before it looks for the wanted
        // size. The paper chosen so far is thus carried over to the new printer.
        connect(m_pPrinters, &QComboBox::currentIndexChanged, this, [this] { FillPaper(CurrentPaper()); });

        m_pPortrait = new QRadioButton(QCoreApplication::translate("CPrintSetupDialog", "&Portrait"), this);
        m_pPortrait->setObjectName(QStringLiteral("portrait"));
        m_pLandscape = new QRadioButton(QCoreApplication::translate("CPrintSetupDialog", "&Landscape"), this);
        m_pLandscape->setObjectName(QStringLiteral("landscape"));
        (layout.orientation() == QPageLayout::Landscape ? m_pLandscape : m_pPortrait)->setChecked(true);
        auto* pOrientation = new QHBoxLayout;
        pOrientation->addWidget(m_pPortrait);
        pOrientation->addWidget(m_pLandscape);
        pOrientation->addStretch(1);

        const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
        auto* pMargins = new QGridLayout;
        const struct {
            const char* label;
            const char* name;
            qreal value;
        } sides[] = {{QT_TRANSLATE_NOOP("CPrintSetupDialog", "Left:"), "marginLeft", margins.left()},
                     {QT_TRANSLATE_NOOP("CPrintSetupDialog", "Right:"), "marginRight", margins.right()},
                     {QT_TRANSLATE_NOOP("CPrintSetupDialog", "Top:"), "marginTop", margins.top()},
                     {QT_TRANSLATE_NOOP("CPrintSetupDialog", "Bottom:"), "marginBottom", margins.bottom()}};
        // Two sides share a grid row, each taking a label column and a box column. Right (i = 1)
        // lands in row 0, columns 2 and 3; Top (i = 2) in row 1, columns 0 and 1.
        for (int i = 0; i < 4; i++) {
            auto* pBox = new QDoubleSpinBox(this);
            pBox->setObjectName(QString::fromLatin1(sides[i].name));
            // Range and decimals come before the value, because setValue clamps and rounds to
            // whatever is set by then. A margin of 4.23 mm shows as 4.2, and that is the figure
            // Apply reads.
            pBox->setRange(0, 100);
            pBox->setDecimals(1);
            pBox->setSuffix(QCoreApplication::translate("CPrintSetupDialog", " mm"));
            pBox->setValue(sides[i].value);
            m_margins[i] = pBox;
            pMargins->addWidget(new QLabel(QCoreApplication::translate("CPrintSetupDialog", sides[i].label), this), i / 2, (i % 2) * 2);
            pMargins->addWidget(pBox, i / 2, (i % 2) * 2 + 1);
        }

        auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* pForm = new QFormLayout(this);
        pForm->addRow(QCoreApplication::translate("CPrintSetupDialog", "P&rinter:"), m_pPrinters);
        pForm->addRow(QCoreApplication::translate("CPrintSetupDialog", "Paper &size:"), m_pPaper);
        pForm->addRow(QCoreApplication::translate("CPrintSetupDialog", "Orientation:"), pOrientation);
        pForm->addRow(QCoreApplication::translate("CPrintSetupDialog", "Margins:"), pMargins);
        pForm->addRow(pButtons);
    }

    // The choices go to the printer.
    void Apply()
    {
        // The item's data holds the printer name; its text is only for show and may be translated.
        const QString name = m_pPrinters->currentData().toString();
        if (name.isEmpty()) {
            m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
        } else {
            m_pPrinter->setOutputFormat(QPrinter::NativeFormat);
            m_pPrinter->setPrinterName(name);
        }
        // QMarginsF takes left, top, right, bottom, while m_margins holds left, right, top,
        // bottom; hence the index order 0, 2, 1, 3.
        const QMarginsF margins(m_margins[0]->value(), m_margins[2]->value(), m_margins[1]->value(),
                                m_margins[3]->value());
        // The margins last, as typed: a new page size may have moved them.
        m_pPrinter->setPageOrientation(m_pLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_pPrinter->setPageSize(CurrentPaper());
        m_pPrinter->setPageMargins(margins, QPageLayout::Millimeter);
    }

private:
    // Returns the size behind the selected row, or A4 when no row is selected (index -1) or the
    // row lies outside m_paper.
    QPageSize CurrentPaper() const
    {
        const int nIndex = m_pPaper->currentIndex();
        return nIndex >= 0 && nIndex < static_cast<int>(m_paper.size()) ? m_paper[static_cast<std::size_t>(nIndex)]
                                                                        : QPageSize(QPageSize::A4);
    }

    // The sizes the chosen printer takes, the wanted one selected (added when it is not
    // among them).
    void FillPaper(const QPageSize& wanted)
    {
        m_paper.clear();
        const QString name = m_pPrinters->currentData().toString();
        if (!name.isEmpty())
            for (const QPageSize& size : QPrinterInfo::printerInfo(name).supportedPageSizes())
                m_paper.push_back(size);
        // Reached for the PDF file and also for a printer that reports no sizes, so the list is
        // not left empty.
        if (m_paper.empty())
            for (QPageSize::PageSizeId id : kFileSizes)
                m_paper.emplace_back(id);
        int nSelected = -1;
        // The search stops at the first match. isEquivalentTo compares the dimensions and ignores
        // the name, so the same paper is found under another printer's name for it.
        for (std::size_t i = 0; i < m_paper.size() && nSelected < 0; i++)
            if (m_paper[i].isEquivalentTo(wanted))
                nSelected = static_cast<int>(i);
        // For example, a custom size the new printer does not list is appended as the last row and
        // selected. An invalid size is not added.
        if (nSelected < 0 && wanted.isValid()) {
            m_paper.push_back(wanted);
            nSelected = static_cast<int>(m_paper.size()) - 1;
        }
        m_pPaper->clear();
        for (const QPageSize& size : m_paper)
            m_pPaper->addItem(size.name());
        // With no match and nothing added, nSelected is still -1 and the first row is taken.
        m_pPaper->setCurrentIndex(std::max(nSelected, 0));
    }

    QPrinter* m_pPrinter;
    QComboBox* m_pPrinters = nullptr;
    QComboBox* m_pPaper = nullptr;
    QRadioButton* m_pPortrait = nullptr;
    QRadioButton* m_pLandscape = nullptr;
    // Left, right, top, bottom.
    QDoubleSpinBox* m_margins[4] = {};
    std::vector<QPageSize> m_paper;
};

} // namespace

// Returns true when the user pressed OK and the choices went to pPrinter, false when the dialog
// was dismissed.
bool AfxPrintSetup(QPrinter* pPrinter, QWidget* pParent)
{
    CPrintSetupDialog dialog(pPrinter, pParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // exec has only hidden the dialog; its widgets still hold the choices until it goes out of
    // scope.
    dialog.Apply();
    return true;
}
