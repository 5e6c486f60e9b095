# The direct-monitoring page of the I/O rack's setup window, sourced by rack_scene.sh
# --direct-monitoring once the window is open: the host's user switches to the page, expands
# its matrix and presses Remove. The remove menu, which the console extension fills with
# entries that the host makes, holds an entry for every bus of the matrix (the control command
# "menu" lists them; the demonstration project's studio channels have empty titles, so their
# entries read "Monitor/"). The user chooses the first bus (the control command "choose"): it
# leaves the matrix and the remove menu; the add menu then offers it, and chosen there it comes
# back. A separator of a menu lists as "~-~".
page=RUX_DirectMonitoringViewController
# The entries of one of the page's menus, a line each.
menu_of() { control "menu $page/$1"; }
say "the host's user switches to the direct-monitoring page: $(control "value mode 2")"
say "the host's user expands the matrix: $(control "value $page/show_channels 1 0")"
# The page rebuilds its matrix and its bus registry on its next ticks.
sleep 1
picture=${QM_DEMO_PICTURES:-$work}/rack-window-direct-monitoring.png
shot=$(control "shot $picture")
[ "$shot" = ok ] || { say "the host wrote no picture of the page: $shot"; exit 1; }
say "the page with its matrix expanded: $picture"
say "the host's user presses Remove: $(control "value $page/remove_channel 1 0")"
removable=$(menu_of remove_channel_menu)
count=$(grep -c . <<<"$removable" || true)
say "the remove menu holds $count entries: $(paste -sd ';' <<<"$removable")"
grep -q '^Monitor/' <<<"$removable" || { say "the remove menu has no Monitor sub-menu"; exit 1; }
[ "$count" -ge 3 ] || { say "the remove menu holds fewer than the 3 buses"; exit 1; }
chosen=$(head -n 1 <<<"$removable")
say "the host's user chooses \"$chosen\" in the remove menu: $(control "choose $page/remove_channel_menu 0")"
sleep 1
say "the host's user presses Remove again: $(control "value $page/remove_channel 1 0")"
left=$(menu_of remove_channel_menu)
[ "$(grep -c . <<<"$left" || true)" = $((count - 1)) ] || { say "the remove menu after the choice: $(paste -sd ';' <<<"$left")"; exit 1; }
say "the bus left: the remove menu holds $((count - 1)) entries"
say "the host's user presses Add: $(control "value $page/add_channel 1 0")"
addable=$(menu_of add_channel_menu)
say "the add menu holds: $(paste -sd ';' <<<"$addable")"
# A monitor bus removed is offered again among the studio channels, an output among the outputs.
offered=$chosen
[[ $chosen != Monitor/* ]] || offered=Studio/${chosen#Monitor/}
position=$(grep -nxF -- "$offered" <<<"$addable" | head -n 1 | cut -d : -f 1 || true)
[ -n "$position" ] || { say "the add menu does not offer the bus removed"; exit 1; }
say "the host's user chooses it in the add menu: $(control "choose $page/add_channel_menu $((position - 1))")"
sleep 1
say "the host's user presses Remove: $(control "value $page/remove_channel 1 0")"
back=$(menu_of remove_channel_menu)
[ "$(grep -c . <<<"$back" || true)" = "$count" ] || { say "the remove menu after adding: $(paste -sd ';' <<<"$back")"; exit 1; }
say "the bus is back: the remove menu holds $count entries again"
