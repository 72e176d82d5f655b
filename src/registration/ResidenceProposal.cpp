// Residence proposed from a waiting visit's address text: the host often
// keeps only the text ("广东省广州市天河区天河南街道…"), not the levels.
#include "controls/ExpandComboBox.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QPalette>

namespace {

const char *const kProposal = "proposal"; // a proposal the doctor can change, shown on a yellow ground

// The item whose name the text starts with, the longest of them; -1 when none.
int leadingItem(const TExpandComboBox *combo, const QString &text)
{
    int best = -1;
    for (int i = 0; i < combo->count(); ++i) {
        const QString name = combo->itemText(i).trimmed();
        if (!name.isEmpty() && text.startsWith(name) && (best < 0 || name.size() > combo->itemText(best).trimmed().size()))
            best = i;
    }
    return best;
}

void mark(TExpandComboBox *combo, bool proposal)
{
    if (combo->property(kProposal).toBool() == proposal) return;
    combo->setProperty(kProposal, proposal);
    combo->setToolTip(proposal ? QStringLiteral("按就诊登记的地址推荐，可修改") : QString());
    QPalette ground; // inherits every colour ...
    if (proposal) ground.setColor(QPalette::Base, QColor(0xff, 0xf3, 0xc4)); // ... but the text's ground
    combo->setPalette(ground);
}

}

QList<TExpandComboBox *> TFrmYS_SYXJBDJ::ResidenceLevels() const
{
    return {EcbSheng, EcbShi, EcbXian, EcbXiang};
}

// For a visit not registered yet whose row names no province, city or county:
// selects, level by level, the names that lead its address text and that the
// tree holds, and marks them as proposals. False when the rule does not apply.
bool TFrmYS_SYXJBDJ::ProposeResidence()
{
    for (TExpandComboBox *combo : ResidenceLevels()) mark(combo, false);
    QString rest = Field("BRLXDZ").trimmed();
    if (Field("DJID00") != QLatin1StringView("0") || rest.isEmpty()) return false;
    for (const char *level : {"DZSF00", "DZDJS0", "DZXQ00", "DZXZ00"})
        if (!Field(level).trimmed().isEmpty()) return false;

    const QList<void (TFrmYS_SYXJBDJ::*)()> refillNext{&TFrmYS_SYXJBDJ::EcbShengChange, &TFrmYS_SYXJBDJ::EcbShiChange,
                                                       &TFrmYS_SYXJBDJ::EcbXianChange, nullptr};
    bool matching = true;
    for (int level = 0; level < 4; ++level) {
        TExpandComboBox *combo = ResidenceLevels()[level];
        combo->SetItemIndex(0);
        if (matching) {
            const int found = leadingItem(combo, rest);
            if (found >= 0) {
                combo->SetItemIndex(found);
                rest = rest.mid(combo->itemText(found).trimmed().size()).trimmed();
                mark(combo, true);
                connect(combo, &TExpandComboBox::Change, this, &TFrmYS_SYXJBDJ::ResidenceProposalChange, Qt::UniqueConnection);
            } else {
                // A municipality's single city level (市辖区) is not written in addresses: look past it.
                matching = combo->count() == 1;
            }
        }
        if (refillNext[level]) (this->*refillNext[level])();
    }
    return true;
}

// A level the doctor changed is no proposal any more, nor are the levels refilled below it.
void TFrmYS_SYXJBDJ::ResidenceProposalChange()
{
    const QList<TExpandComboBox *> levels = ResidenceLevels();
    for (qsizetype i = levels.indexOf(sender()); i >= 0 && i < levels.size(); ++i) mark(levels[i], false);
}
