#!/usr/bin/env bash
# `mus --texto` in a real terminal: tmux runs it on an 80-column pane, send-keys types as a
# player would (line editing included), capture-pane reads the screen. The start dialog and
# one whole hand.
# Usage: texto_tmux.sh MUS FIXTURES
set -euo pipefail
mus=$1
fixtures=$2
if ! command -v tmux >/dev/null; then
  echo "tmux no está instalado: prueba omitida"
  exit 77
fi
dir=$(mktemp -d)
sock="mus-texto-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
cp "$fixtures"/e2e/* "$dir"/
tm new-session -d -s mus -x 80 -y 40 \
  "env -u NO_COLOR TERM=xterm-256color LANG=C.UTF-8 '$mus' --texto --sin-senas --semilla 6 --carpeta '$dir'; echo \"[estado \$?]\"; sleep 60"

# The screen and its history, wrapped lines joined, blanks at the ends of lines and the blank
# rows below the cursor left out.
pantalla() { tm capture-pane -p -J -t mus -S - -E - | awk '{ sub(/ +$/, ""); l[NR] = $0; if ($0 != "") n = NR } END { for (i = 1; i <= n; ++i) print l[i] }'; }

# Waits until the screen has grown and its last line is $1 (a prompt, without its trailing
# blank, as tmux gives it).
vistas=0
esperar() {
  local lineas
  for _ in $(seq 400); do
    mapfile -t lineas < <(pantalla)
    local n=${#lineas[@]}
    if (( n > vistas )) && [[ "${lineas[n-1]}" == "$1" ]]; then
      vistas=$n
      return 0
    fi
    sleep 0.025
  done
  echo "la pantalla no llega a: $1"
  pantalla | tail -25
  exit 1
}
teclear() { tm send-keys -t mus "$@"; }

esperar "Compañero (0 a 3)"
teclear 1 Enter
esperar "Contrario 1 (0 a 3)"
teclear 2 Enter
esperar "Contrario 2 (0 a 3)"
teclear 3 Enter
esperar "Su nombre [Pepe]"
# Line editing: a typo mended with Backspace, a letter put in after moving left.
teclear 'Anx' BSpace 'a' Left Left 'i' End Enter
esperar "Narración: d Estilo directo, i Estilo indirecto [d]"
teclear Enter
esperar "¿Usar los nombres de los jugadores? (s/n) [s]"
teclear Enter
esperar "¿Usar las expresiones de los jugadores? (s/n) [s]"
teclear Enter
esperar "a Aceptar, c Cambiar, s Salir del juego [a]"
teclear Enter
esperar ">"

esperado=$(cat <<'FIN'
La tasca del tío Zacunto
Bienvenido a la tasca
del tío Zacunto
Elija a sus compañeros de mesa
y la forma de la partida.
Que pase ustéd un buen rato
Personajes:
  0  Aleatorio
  1  Águeda la boticaria
  2  Señor Cañizares
  3  el Tuerto Ramón
Compañero (0 a 3) 1
Lleva la botica de la plaza y cuenta los tantos como las píldoras: despacio y
sin fallar.
Contrario 1 (0 a 3) 2
Notario retirado; lo apunta todo, hasta las señas.
Contrario 2 (0 a 3) 3
Pastor del monte; con un ojo ve más que otros con dos.
Su nombre [Pepe] Aina
Narración: d Estilo directo, i Estilo indirecto [d]
Ejemplo: La boticaria: Sí, como bueyes
¿Usar los nombres de los jugadores? (s/n) [s]
¿Usar las expresiones de los jugadores? (s/n) [s]
a Aceptar, c Cambiar, s Salir del juego [a]
Aina
Siete de oros, Siete de copas, Cuatro de copas, Dos de copas
Partida de
Aina y Águeda la boticaria
 contra
Señor Cañizares y el Tuerto Ramón

Partida  a una vaca  a un juego de 12 piedras.
Sus cartas son
Siete de oros, Siete de copas, Cuatro de copas, Dos de copas
Pulse enter para empezar
Escriba ? para ver las órdenes.
>
FIN
)
if [[ "$(pantalla)" != "$esperado" ]]; then
  echo "el diálogo de inicio no es el esperado:"
  diff <(echo "$esperado") <(pantalla) || true
  exit 1
fi
# The prompts are in colour: the terminal has colours and NO_COLOR is unset.
if ! tm capture-pane -p -e -t mus | grep -q $'\e\\['; then
  echo "sin colores en un terminal que los tiene"
  exit 1
fi

# Stopped with Ctrl+Z and let go on (as the shell's fg does): the prompt and the half-typed
# line come back.
ultima() { pantalla | tail -n 1; }
hasta() {
  for _ in $(seq 400); do
    [[ "$(ultima)" == "$1" ]] && return 0
    sleep 0.025
  done
  echo "la última línea no llega a: $1 (es: $(ultima))"
  exit 1
}
programa=$(pgrep -P "$(tm display -p -t mus '#{pane_pid}')")
teclear 'ab'
hasta "> ab"
teclear C-z
hasta "> ab^Z"
kill -CONT "$programa"
hasta "> ab"
teclear BSpace BSpace

# One hand: no mus, Paso in every bet, the declarations by default.
teclear Enter
esperar "¿mus? (s/n) [s]"
teclear n Enter
esperar ">"
teclear Enter
esperar "La grande: p Paso, v Envido, e Envido Más, o Órdago [p]"
teclear p Enter
esperar ">"
teclear Enter
esperar "La Pequeña: p Paso, v Envido, e Envido Más, o Órdago [p]"
teclear p Enter
esperar ">"
teclear Enter
esperar "¿Tiene pares? (s/n) [s]"
teclear Enter
esperar ">"
teclear Enter
esperar "Los pares: p Paso, v Envido, e Envido Más, o Órdago [p]"
teclear p Enter
esperar ">"
teclear Enter
esperar "¿Tiene Juego? (s/n) [n]"
teclear Enter
esperar ">"
teclear Enter
esperar ">"
teclear Enter
esperar ">"

cuenta=$(cat <<'FIN'
El juego
Señor Cañizares: Paso
Águeda la boticaria: Paso
El juego queda en paso
Pulse enter para contar
>
Aina
Siete de oros, Siete de copas, Cuatro de copas, Dos de copas
Señor Cañizares
Tres de espadas, Rey de oros, Siete de bastos, Seis de bastos
Águeda la boticaria
Rey de bastos, Caballo de espadas, Sota de oros, Dos de oros
el Tuerto Ramón
Rey de copas, Seis de copas, Dos de espadas, As de bastos
La pareja 0 se saca  las 2 envidadas a grande
(pareja 0: Señor Cañizares y el Tuerto Ramón)
La pareja 0 se saca  una de la pequeña en paso
La pareja 0 se saca una del par de Señor Cañizares y una del par del Tuerto
Ramón
La pareja 1 se saca tres de la treintayuna de Águeda la boticaria
(pareja 1: Aina y Águeda la boticaria)
El tanteo actual es de 3 a 5.
Pulse enter para empezar una nueva mano
Aina y Águeda la boticaria 3 — Señor Cañizares y el Tuerto Ramón 5 (piedras de
12); juegos 0–0; vacas 0–0
>
FIN
)
n=$(wc -l <<<"$cuenta")
if [[ "$(pantalla | tail -n "$n")" != "$cuenta" ]]; then
  echo "la cuenta de la mano no es la esperada:"
  diff <(echo "$cuenta") <(pantalla | tail -n "$n") || true
  exit 1
fi

# Leaving: s, then the confirmation; the program ends with status 0.
teclear s Enter
esperar "¿Desea salir del juego? (s/n) [n]"
teclear s Enter
esperar "[estado 0]"
echo "bien"
