# The attenuation and delay page of the I/O rack's setup window, sourced by rack_scene.sh
# --att-delay once the window is open and the control room plays monitor 2, the project's
# 5.1 monitor, which is the page's monitor B. The host's user types -6.0 into speaker 1's
# attenuation field (the control command "type"): the rack gets "-6.0" at the page's next flush,
# in documents that pass xmllint, and the host store keeps it under "Rux700 AttDelay",
# "Mon 2 Att1" (the control command "stored"). The page's values are read with the control command
# "value". While monitor 1 plays, another party
# switches monitor B's speaker 2 off in the store; switched back to monitor 2, the rack
# logic sends the rack the stored setup (speaker 2 off, speaker 1 at -6.0) and the page
# reads its rows again: the edited monitor is B, speaker 2's switch is off and speaker 1
# still shows -6.0.
rows=RUX_AttDelayViewController/RUX_AttDelayMonitorViewController_MONITORB
# The documents the rack received since mark, with their paths.
since() { documents | tail -n +"$(($1 + 1))" | sed "s|^|$work/capture/rack-0/|"; }
# Whether the documents since mark hold the element with that value.
holds() { since "$1" | xargs -r grep -qs "<$2 value=\"$3\""; }
clean_since() {
    for file in $(since "$1"); do
        xmllint --noout "$file" || { say "$file does not pass xmllint"; return 1; }
    done
}
await "the rack's documents settle" settled
edited=$(documents | wc -l)
say "the host's user types -6.0 into monitor B's speaker 1 attenuation: $(control "type $rows/att1 -6.0")"
await "the rack gets speaker 1's attenuation" holds "$edited" att1 -6.0
await "the rack's documents settle" settled
clean_since "$edited"
say "the rack got att1 -6.0 in $(($(documents | wc -l) - edited)) documents, each passing xmllint"
stored=$(control 'stored Rux700 AttDelay/Mon 2 Att1')
[ "$stored" = -6.0 ] || { say "the host store keeps for Mon 2 Att1: $stored"; exit 1; }
say "the host store keeps Mon 2 Att1: $stored"
say "the host's user switches the control room to monitor 1: $(control 'monitor 1')"
await "the rack's documents settle" settled
say "monitor B's speaker 2 is switched off in the store: $(control 'set Settings/Rux700 AttDelay/Mon 2 Spk 2 0')"
switched=$(documents | wc -l)
say "the host's user switches the control room back to monitor 2: $(control 'monitor 2')"
await "the rack gets speaker 2 switched off" holds "$switched" speaker2 off
await "the rack's setup keeps speaker 1's attenuation" holds "$switched" att1 -6.0
await "the rack's documents settle" settled
clean_since "$switched"
# The page reads its rows on its next ticks: speaker 2's switch then differs from speaker 1's.
reread() {
    [ "$(control 'value RUX_AttDelayViewController/editmonitor')" = 1 ] \
        && [ "$(control "value $rows/spkmute2")" != "$(control "value $rows/spkmute1")" ] \
        && [ "$(control "value $rows/att1")" = -6.0 ]
}
await "the page reads monitor B's rows again" reread
say "the page shows monitor B again: speaker 1 $(control "value $rows/spkmute1") at $(control "value $rows/att1") dB," \
    "speaker 2 $(control "value $rows/spkmute2")"
