#!/bin/sh
# check_pictures.sh LIST ASSETS: every picture named in LIST was built into ASSETS.
list=$1; assets=$2; missing=0
while IFS= read -r path; do
  case "$path" in ''|'#'*) continue ;; esac
  case "$path" in
    *#*) sheet=${path%#*}; index=${path##*#}
         # Entries are NN.name.png; the index may carry leading zeros.
         ls "$assets/$sheet" 2>/dev/null | grep -Eq "^0*$index\..*\.png$" ||
           { echo "missing sheet entry: $path"; missing=$((missing + 1)); } ;;
    *) [ -f "$assets/$path.png" ] || { echo "missing picture: $path"; missing=$((missing + 1)); } ;;
  esac
done < "$list"
[ "$missing" = 0 ] && echo "all pictures present" && exit 0
echo "$missing pictures missing" && exit 1
