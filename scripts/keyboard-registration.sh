#!/bin/bash
# Registers the demo's waiting visit 7431068 (马晓东) by keyboard alone on a
# running X display, counts the keystrokes, and prints the saved row.
#   scripts/keyboard-registration.sh BUILD_DIR [DISPLAY]
# Needs xdotool and a window manager on the display (openbox); uses a fresh
# demo database under /tmp.
set -euo pipefail
build=${1:?build directory}
export DISPLAY=${2:-${DISPLAY:?no display}}
db=$(mktemp -u /tmp/keyboard-registration-XXXXXX.db)
export XDG_DATA_HOME=${db%.db}-xdg
"$build/apps/his-sql/his-sql" --db "$db" --init "select 1 from dual" > /dev/null

"$build/apps/his-workstation/his-workstation" --db "$db" --operator 1001 &
station=$!
trap 'kill $station 2> /dev/null; rm -rf "$db" "$db".* "$XDG_DATA_HOME"' EXIT
xdotool search --sync --name '医生工作站' > /dev/null
sleep 1

count=0
keys() { # each argument is one keystroke (a chord counts once)
    xdotool key --delay 80 "$@"
    count=$((count + $#))
}

stage() { echo "$1: $((count - mark))"; mark=$count; }
mark=0
keys Down Down F3                 # the third visit of the list, 食源性疾病登记
xdotool search --sync --name '食源性疾病登记' > /dev/null
sleep 1
stage "open from the visit list"
keys b                            # 病人属于 (the window opens there): 本县区, the first b
keys shift+Return                 # past the residence proposed from the address text, to 患者职业
keys g Return                     # 患者职业: 工人, the first g
stage "patient and residence"
keys period period Down Return    # onset date: to its day, the day before the visit
keys 0 8 3 0                      # onset time 08:30
stage "onset"
keys ctrl+Return                  # to the checklist (the age and the rest of the patient group passed)
keys space 3 8 period 5 Return    # 发热, 38.5 ℃ (digits on the ticked box go into its field)
keys f x space Return s Return 6 Return   # 腹泻, 水样便, 6 次/天
keys f t space                    # 腹痛
stage "symptoms"
keys ctrl+Return space            # 初步诊断: 急性胃肠炎, the first diagnosis box
keys w space                      # 既往病史: 无
keys Tab f                        # 就诊前是否使用抗生素: 否
stage "diagnosis, history, antibiotics"
keys alt+s                        # 保存
stage "save"
sleep 2
echo "keystrokes: $count"
"$build/apps/his-sql/his-sql" --db "$db" "select KPH000, BRLS00, DZSF00||DZDJS0||DZXQ00||DZXZ00 ZZ, BRZY00, FBRQ00, FBSJ00, BRTW00, \
FXXZBX, FXCS00, ZQYKSS, SYZZ01||SYZZ28||SYZZ30||SYZZ32||SYZZ81||SYZZ90 FLAGS from YS_SYJBDJ where ZYGHID=7431068"
